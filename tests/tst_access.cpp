// The window for keyboard and screen-reader users: what each control tells a screen reader,
// Alt+Down from a value edit into its row's unit list and back, and the buttons' shortcuts.
// Keys go to the window, so they take the way real key presses take through the view.
#include "ShippedWindowTest.h"
#include "TestFiles.h"
#include "Zorvik.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestAccess : public ShippedWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accessibleNames_data();
    void accessibleNames();
    void everyControlIsNamedOnce();
    void selectorTellsItsUnitAndOpens();

    void altDownOpensTheRowsList_data();
    void altDownOpensTheRowsList();
    void altDownElsewhereOpensNothing();

    void shortcuts_data();
    void shortcuts();
    void ctrlBackspaceStaysWithTheEdit();

private:
    QWidget *control(const QString &sName) const
    {
        return form->Layout1->findChild<QWidget *>(sName);
    }

};

void TestAccess::init()
{
    openWindow();
}

void TestAccess::cleanup()
{
    closeWindow();
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
}

void TestAccess::accessibleNames_data()
{
    QTest::addColumn<QString>("sControl");
    QTest::addColumn<QString>("sName");
    QTest::addColumn<QString>("sDescriptionPart");

    QTest::newRow("cbx_unit03 -> Row 3 unit") << "cbx_unit03" << "Row 3 unit" << "Alt+Down";
    QTest::newRow("ed_value03 -> Row 3 value") << "ed_value03" << "Row 3 value" << "Type a value";
    QTest::newRow("ed_abbrev12 -> Row 12 result symbol")
        << "ed_abbrev12" << "Row 12 result symbol" << "SI prefix";
    QTest::newRow("ed_descripA13 -> Row 13 result in notation")
        << "ed_descripA13" << "Row 13 result in notation" << "10^n";
    QTest::newRow("ed_descripB03 -> Row 3 result in words")
        << "ed_descripB03" << "Row 3 result in words" << "in words";
    QTest::newRow("ed_value01 -> Row 1 value") << "ed_value01" << "Row 1 value" << "Convert";
    QTest::newRow("rb_Distance -> Distance") << "rb_Distance" << "Distance" << "distance";
    QTest::newRow("rb_Pressure -> Pressure") << "rb_Pressure" << "Pressure" << "pressure";
    QTest::newRow("GroupBox1 -> Select Unit") << "GroupBox1" << "Select Unit" << "category";
    QTest::newRow("SBn_Convert -> Convert, with its shortcut")
        << "SBn_Convert" << "Convert" << "Shortcut: Ctrl+Return.";
    QTest::newRow("SBn_Clear -> Clear, with its shortcut")
        << "SBn_Clear" << "Clear" << "Shortcut: Ctrl+Shift+Backspace.";
}

void TestAccess::accessibleNames()
{
    QFETCH(QString, sControl);
    QFETCH(QString, sName);
    QFETCH(QString, sDescriptionPart);

    showWindow();
    QWidget *widget = control(sControl);
    QVERIFY(widget);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), sName);
    const QString sDescription = face->text(QAccessible::Description);
    QVERIFY2(sDescription.contains(sDescriptionPart), qPrintable(sDescription));
}

void TestAccess::selectorTellsItsUnitAndOpens()
{
    TForm2 &w = showWindow();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.cbx_unit02);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Value), w.cbx_unit02->currentText());
    QVERIFY(!w.cbx_unit02->currentText().isEmpty());
    QVERIFY(face->state().collapsed);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(w.cbx_unit02->view()->isVisible());
    QVERIFY(face->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!w.cbx_unit02->view()->isVisible());
}

void TestAccess::everyControlIsNamedOnce()
{
    showWindow();
    QSet<QString> names;
    int iControls = 0;
    for (QWidget *widget : form->Layout1->findChildren<QWidget *>()) {
        const QString sObject = widget->objectName();
        const bool bControl = sObject == QLatin1String("GroupBox1")
            || QRegularExpression(QStringLiteral("^(cbx|ed|rb|SBn)_")).match(sObject).hasMatch();
        if (!bControl)
            continue; // the inner parts of selectors and the like
        ++iControls;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(face, qPrintable(sObject));
        const QString sName = face->text(QAccessible::Name);
        QVERIFY2(!sName.isEmpty() && !face->text(QAccessible::Description).isEmpty(),
                 qPrintable(sObject));
        QVERIFY2(!names.contains(sName), qPrintable(sName));
        names.insert(sName);
    }
    // 13 rows of five, 12 categories, their group and two buttons.
    QCOMPARE(iControls, 13 * 5 + 12 + 1 + 2);
}

void TestAccess::altDownOpensTheRowsList_data()
{
    QTest::addColumn<int>("iRow");
    QTest::newRow("row 01") << 1;
    QTest::newRow("row 07, lowest of the left column") << 7;
    QTest::newRow("row 13, right column") << 13;
}

void TestAccess::altDownOpensTheRowsList()
{
    QFETCH(int, iRow);
    TForm2 &w = showWindow();
    QWindow *window = w.windowHandle();
    const TForm2::UnitRow &row = w.Rows[iRow - 1];
    QComboBox *selector = row.cbx_unit;
    QAbstractItemView *list = selector->view();
    row.ed_value->setFocus();
    QTRY_VERIFY(row.ed_value->hasFocus());
    QTest::keyClick(window, Qt::Key_5);
    const int iBefore = selector->currentIndex();

    // Escape closes the list and gives the value edit its focus back; nothing changes.
    QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QTRY_VERIFY(row.ed_value->hasFocus());
    QCOMPARE(selector->currentIndex(), iBefore);
    QCOMPARE(row.ed_value->text(), QStringLiteral("5"));

    // Choosing with the arrow keys and Enter picks the unit (which empties the row) and
    // returns to the value edit as well.
    QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(window, iBefore > 0 ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QTRY_VERIFY(row.ed_value->hasFocus());
    QCOMPARE(selector->currentIndex(), iBefore > 0 ? iBefore - 1 : iBefore + 1);
    QCOMPARE(row.ed_value->text(), QString());

    // Tab goes on in the fixed order from the value edit.
    w.ed_value01->setFocus();
    QTRY_VERIFY(w.ed_value01->hasFocus());
    QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(w.cbx_unit01->view()->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(w.ed_value01->hasFocus());
    QTest::keyClick(window, Qt::Key_Tab);
    QTRY_VERIFY(w.ed_value13->hasFocus());
}

void TestAccess::altDownElsewhereOpensNothing()
{
    TForm2 &w = showWindow();
    QWindow *window = w.windowHandle();
    // Down alone in a value edit, Alt+Down in a result field.
    w.ed_value02->setFocus();
    QTRY_VERIFY(w.ed_value02->hasFocus());
    QTest::keyClick(window, Qt::Key_Down);
    w.ed_descripA02->setFocus();
    QTRY_VERIFY(w.ed_descripA02->hasFocus());
    QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
    QTest::qWait(50);
    for (const TForm2::UnitRow &row : w.Rows)
        QVERIFY(!row.cbx_unit->view()->isVisible());
    QVERIFY(w.ed_descripA02->hasFocus());

    // A selector clicked and opened by itself keeps the focus when its list closes.
    w.cbx_unit02->setFocus();
    QTRY_VERIFY(w.cbx_unit02->hasFocus());
    w.cbx_unit02->showPopup();
    QTRY_VERIFY(w.cbx_unit02->view()->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!w.cbx_unit02->view()->isVisible());
    QTRY_VERIFY(w.cbx_unit02->hasFocus());
}

void TestAccess::shortcuts_data()
{
    QTest::addColumn<QString>("sFocus");
    QTest::newRow("focus in the entry row's value") << "ed_value01";
    QTest::newRow("focus in another row's result") << "ed_descripB09";
    QTest::newRow("focus on a category") << "rb_Mass";
}

void TestAccess::shortcuts()
{
    QFETCH(QString, sFocus);
    TForm2 &w = showWindow();
    QWindow *window = w.windowHandle();
    QCOMPARE(w.SBn_Convert->toolTip(), QStringLiteral("Convert (Ctrl+Return)"));
    QCOMPARE(w.SBn_Clear->toolTip(), QStringLiteral("Clear (Ctrl+Shift+Backspace)"));

    w.ed_value01->setText(QStringLiteral("1500"));
    control(sFocus)->setFocus();
    QTRY_VERIFY(control(sFocus)->hasFocus());
    QSignalSpy converted(w.SBn_Convert, &QAbstractButton::clicked);
    QSignalSpy cleared(w.SBn_Clear, &QAbstractButton::clicked);

    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(converted.count(), 1);
    QVERIFY(!w.ed_descripB01->text().isEmpty());
    QVERIFY(!w.ed_value02->text().isEmpty());

    QTest::keyClick(window, Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(cleared.count(), 1);
    for (const TForm2::UnitRow &row : w.Rows)
        for (QLineEdit *edit : {row.ed_value, row.ed_abbrev, row.ed_descripA, row.ed_descripB})
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));

    // Ctrl+Enter on the keypad converts as well.
    w.ed_value01->setText(QStringLiteral("2"));
    QTest::keyClick(window, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(converted.count(), 2);
    QVERIFY(!w.ed_descripB01->text().isEmpty());
    QVERIFY(control(sFocus)->hasFocus());
}

void TestAccess::ctrlBackspaceStaysWithTheEdit()
{
    TForm2 &w = showWindow();
    QWindow *window = w.windowHandle();
    w.ed_value01->setText(QStringLiteral("1500"));
    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
    const QString sResult = w.ed_value02->text();
    QVERIFY(!sResult.isEmpty());

    w.ed_descripA05->setFocus();
    QTRY_VERIFY(w.ed_descripA05->hasFocus());
    w.ed_descripA05->setText(QStringLiteral("two words"));
    QSignalSpy cleared(w.SBn_Clear, &QAbstractButton::clicked);
    QTest::keyClick(window, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(cleared.count(), 0);
    QCOMPARE(w.ed_descripA05->text(), QStringLiteral("two "));
    QCOMPARE(w.ed_value02->text(), sResult);
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
