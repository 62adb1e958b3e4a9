// The window for keyboard and screen-reader users: what each control tells a screen reader
// (names with the row's unit, each row's reading after a run), the accessible tree of the
// scaled window and the geometry it reports, Alt+Down from a value edit into its row's unit
// list and back, and the buttons' shortcuts. Keys go to the window, so they take the way
// real key presses take through the view.
#include "ShippedWindowTest.h"
#include "TestFiles.h"
#include "window/ZAccessControls.h"
#include "window/Zorvik.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Asks Qt's accessibility layer for the object's interface and returns its Name text, the label a
// screen reader speaks. The object must have an accessible interface, because the result is used
// without a check.
QString nameOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// Returns the Description text from the same interface. The tests below read it in two ways: as
// the idle hint of a value edit, and as that row's reading after a conversion.
QString descriptionOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

} // namespace

// A Qt Test class. Qt runs each private slot as a test, and each _data slot supplies the rows for
// the test of the same name. init and cleanup run around every test function and around every data
// row.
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
    void namesCarryTheRowsUnit();
    void descriptionReadsTheRow_data();
    void descriptionReadsTheRow();
    void readingGoesWhenTheRowChanges_data();
    void readingGoesWhenTheRowChanges();

    void oneWindowHoldsTheControls();
    void activatingTheWindowFocusesTheControl();
    void controlsReportTheirDrawnGeometry_data();
    void controlsReportTheirDrawnGeometry();
    void charactersAreWhereTheyAreDrawn_data();
    void charactersAreWhereTheyAreDrawn();
    void buttonsActionsCarryTheirKeys_data();
    void buttonsActionsCarryTheirKeys();

    void altDownOpensTheRowsList_data();
    void altDownOpensTheRowsList();
    void altDownElsewhereOpensNothing();

    void shortcuts_data();
    void shortcuts();
    void ctrlBackspaceStaysWithTheEdit();

private:
    // Looks a control up by object name among all descendants of form->Layout1, the default
    // recursive search of findChild. It returns nullptr when no widget has that name, so callers
    // that take names from data check the result with QVERIFY.
    QWidget *control(const QString &sName) const
    {
        return form->Layout1->findChild<QWidget *>(sName);
    }
};

// Runs before each test function and each of its data rows, so every case starts with its own
// openWindow call. The tests then call showWindow themselves.
void TestAccess::init()
{
    openWindow();
}

void TestAccess::cleanup()
{
    // The check comes after closeWindow, so whatever reports holds once the window is closed
    // counts against the case. Joining with newlines makes the failure message show every report
    // at once, not just the first.
    closeWindow();
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
}

// Each row gives an object name, the exact accessible Name, and a piece that must appear somewhere
// in the Description. For example, cbx_unit03 must be named "Row 3 unit: centimeter" and its
// description must mention "Alt+Down".
void TestAccess::accessibleNames_data()
{
    QTest::addColumn<QString>("sControl");
    QTest::addColumn<QString>("sName");
    QTest::addColumn<QString>("sDescriptionPart");

    // The expected names for row 3 include centimeter, so they hold only while row 3 shows that
    // unit when the window is shown.
    QTest::newRow("cbx_unit03 -> Row 3 unit: centimeter") << "cbx_unit03"
                                                          << "Row 3 unit: centimeter"
                                                          << "Alt+Down";
    QTest::newRow("ed_value03 -> Row 3 value, centimeter") << "ed_value03"
                                                           << "Row 3 value, centimeter"
                                                           << "Type a value";
    QTest::newRow("ed_abbrev12 -> Row 12 result symbol") << "ed_abbrev12"
                                                         << "Row 12 result symbol"
                                                         << "SI prefix";
    QTest::newRow("ed_descripA13 -> Row 13 result in notation") << "ed_descripA13"
                                                                << "Row 13 result in notation"
                                                                << "10^n";
    QTest::newRow("ed_descripB03 -> Row 3 result in words") << "ed_descripB03"
                                                            << "Row 3 result in words"
                                                            << "in words";
    // Row 1's description must hold both shortcuts in exactly this wording and order, as one
    // substring.
    QTest::newRow("ed_value01 -> Row 1 value, meter, with the keys")
        << "ed_value01"
        << "Row 1 value, meter"
        << "Ctrl+Return converts it into every row's unit, Ctrl+Shift+Backspace clears";
    QTest::newRow("rb_Distance -> Distance") << "rb_Distance"
                                             << "Distance"
                                             << "distance";
    QTest::newRow("rb_Pressure -> Pressure") << "rb_Pressure"
                                             << "Pressure"
                                             << "pressure";
    QTest::newRow("GroupBox1 -> Select Unit") << "GroupBox1"
                                              << "Select Unit"
                                              << "category";
    // The button descriptions end the shortcut with a period, and the period is part of the
    // matched piece.
    QTest::newRow("SBn_Convert -> Convert, with its shortcut") << "SBn_Convert"
                                                               << "Convert"
                                                               << "Shortcut: Ctrl+Return.";
    QTest::newRow("SBn_Clear -> Clear, with its shortcut") << "SBn_Clear"
                                                           << "Clear"
                                                           << "Shortcut: Ctrl+Shift+Backspace.";
}

// The Name is compared exactly, but the Description only by containment, so a description may
// carry more text around the expected piece. On failure the whole description is printed.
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

// Checks the selector's accessible role and its Value, then checks that the expanded and collapsed
// states follow the popup list, whether an accessibility action or a key opens or closes it.
void TestAccess::selectorTellsItsUnitAndOpens()
{
    TForm2 &w = showWindow();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.cbx_unit02);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Value), w.cbx_unit02->currentText());
    // Without this check, an empty Value would pass the comparison above against an equally empty
    // current text.
    QVERIFY(!w.cbx_unit02->currentText().isEmpty());
    QVERIFY(face->state().collapsed);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    // The state follows the list, whether the action or a key opens or closes it.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    // QTRY_VERIFY polls until its timeout, because the popup may appear only after events have
    // been processed.
    QTRY_VERIFY(w.cbx_unit02->view()->isVisible());
    QVERIFY(face->state().expanded && !face->state().collapsed);
    // The same show-menu action is sent a second time and must close the list, so the action
    // toggles rather than only opening.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!w.cbx_unit02->view()->isVisible());
    QVERIFY(face->state().collapsed && !face->state().expanded);
    // This time the list is opened directly and closed by an Escape key sent through the window.
    // This shows the state also tracks a list that the action did not open.
    w.cbx_unit02->showPopup();
    QTRY_VERIFY(w.cbx_unit02->view()->isVisible());
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!w.cbx_unit02->view()->isVisible());
    QVERIFY(face->state().collapsed && !face->state().expanded);
}

// Checks that a row's edit and selector names end with the row's current unit, lose the unit when
// none is selected, and follow the new units after a category switch.
void TestAccess::namesCarryTheRowsUnit()
{
    TForm2 &w = showWindow();
    w.cbx_unit02->setCurrentIndex(0);
    const QString sUnit = w.cbx_unit02->itemText(0);
    QCOMPARE(nameOf(w.ed_value02), QStringLiteral("Row 2 value, ") + sUnit);
    QCOMPARE(nameOf(w.cbx_unit02), QStringLiteral("Row 2 unit: ") + sUnit);

    // Without a unit the names are the row's alone.
    w.cbx_unit02->setCurrentIndex(-1);
    QCOMPARE(nameOf(w.ed_value02), QStringLiteral("Row 2 value"));
    QCOMPARE(nameOf(w.cbx_unit02), QStringLiteral("Row 2 unit"));

    // A category switch loads other units into every row, restored without the handlers.
    w.rb_Time->click();
    QVERIFY(reports.isEmpty());
    // sTail is empty when a row shows no unit. So both "Row 4 value" and "Row 4 value, " plus the
    // unit are accepted, whichever the row displays after the switch. Rows are indexed from 0 here
    // but named from 1.
    for (int iRow = 0; iRow < 13; ++iRow) {
        const QString sShown = w.Rows[iRow].cbx_unit->currentText();
        const QString sRow = QString::number(iRow + 1);
        const QString sTail = sShown.isEmpty() ? QString() : QStringLiteral(", ") + sShown;
        QCOMPARE(nameOf(w.Rows[iRow].ed_value),
                 QStringLiteral("Row ") + sRow + QStringLiteral(" value") + sTail);
    }
    QCOMPARE(nameOf(w.ed_value01), QStringLiteral("Row 1 value, ") +
                                       w.cbx_unit01->itemText(w.cbx_unit01->currentIndex()));
    QVERIFY(!w.cbx_unit01->currentText().isEmpty());
}

// iRow counts from 1, as in the names. The second column is the full Description expected for that
// row's value edit after converting 1500 from row 1.
void TestAccess::descriptionReadsTheRow_data()
{
    QTest::addColumn<int>("iRow");
    QTest::addColumn<QString>("sReading");
    // 1500 typed into row 1 (meter); row 2 is kilometer, which has no symbol.
    QTest::newRow("row 1 meter -> prefix, symbol, name and words")
        << 1 << "1.500 km: kilometer (10^3 m), thousand meters";
    QTest::newRow("row 2 kilometer, no symbol, 10^0 -> number and plural, said once")
        << 2 << "1.500 kilometers";
}

// Before any run, the description of the tested row must equal row 1's hint, which starts with
// "Type a value". After a Ctrl+Return conversion it must be exactly the expected reading.
void TestAccess::descriptionReadsTheRow()
{
    QFETCH(int, iRow);
    QFETCH(QString, sReading);
    TForm2 &w = showWindow();
    // The test relies on showWindow leaving the focus in row 1's value edit, so the Ctrl+Return
    // below is delivered from there.
    QVERIFY(w.ed_value01->hasFocus());
    const QString sHint = descriptionOf(w.ed_value01);
    QVERIFY2(sHint.startsWith(QStringLiteral("Type a value")), qPrintable(sHint));
    QCOMPARE(descriptionOf(w.Rows[iRow - 1].ed_value), sHint);

    // setText fills the edit without key events. The conversion itself is started only by the
    // shortcut sent to the window.
    w.ed_value01->setText(QStringLiteral("1500"));
    QTest::keyClick(w.windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(descriptionOf(w.Rows[iRow - 1].ed_value), sReading);
    // A second run from the results repeats the same entry and the same reading.
    QTest::keyClick(w.windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(descriptionOf(w.Rows[iRow - 1].ed_value), sReading);
}

// stillRead lists the rows, counted from 1, that must keep a reading after the action. Every row
// not listed must fall back to the hint. For example, "type" leaves out row 5 only.
void TestAccess::readingGoesWhenTheRowChanges_data()
{
    QTest::addColumn<QString>("sAction");
    QTest::addColumn<QList<int>>("stillRead");
    QTest::newRow("typing in row 5 -> row 5 is an input again")
        << "type" << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    QTest::newRow("another unit in row 2 -> row 2 emptied, the rest still read")
        << "unit" << QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    QTest::newRow("Clear -> no row reads") << "clear" << QList<int>{};
    QTest::newRow("category switch -> no row reads") << "switch" << QList<int>{};
}

// Every case first converts 1500 from row 1, so all rows begin with a reading. Then one action is
// applied, and every row is checked.
void TestAccess::readingGoesWhenTheRowChanges()
{
    QFETCH(QString, sAction);
    QFETCH(QList<int>, stillRead);
    TForm2 &w = showWindow();
    QWindow *window = w.windowHandle();
    const QString sHint = descriptionOf(w.ed_value01);
    w.ed_value01->setText(QStringLiteral("1500"));
    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);

    if (sAction == QLatin1String("type")) {
        // The focus is confirmed before the key is sent, because keyClick goes to the window and
        // reaches whichever widget holds the focus.
        w.ed_value05->setFocus();
        QTRY_VERIFY(w.ed_value05->hasFocus());
        QTest::keyClick(window, Qt::Key_7);
    } else if (sAction == QLatin1String("unit")) {
        // Picks item 1 when item 0 is current, and item 0 otherwise. So the unit always changes,
        // as long as the selector holds at least two items.
        w.cbx_unit02->setCurrentIndex(w.cbx_unit02->currentIndex() == 0 ? 1 : 0);
    } else if (sAction == QLatin1String("clear")) {
        // Ctrl+Shift+Backspace is the Clear shortcut, as the button data above states.
        QTest::keyClick(window, Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        // Reached for "switch" and for any other action string.
        w.rb_Mass->click();
    }
    // A reading row must differ from the hint and begin with the edit's own text. For example, an
    // edit showing 1.500 whose description is "1.500 kilometers" passes, while one still showing
    // the hint fails.
    for (int iRow = 1; iRow <= 13; ++iRow) {
        const QString sDescription = descriptionOf(w.Rows[iRow - 1].ed_value);
        if (stillRead.contains(iRow))
            QVERIFY2(sDescription != sHint &&
                         sDescription.startsWith(w.Rows[iRow - 1].ed_value->text()),
                     qPrintable(QStringLiteral("row %1: %2").arg(iRow).arg(sDescription)));
        else
            QCOMPARE(sDescription, sHint);
    }
}

// Walks the accessible tree from the application down. It requires exactly one top-level window,
// the form itself, with role Window and the name Zorvik. Every named control must be reachable
// from that window.
void TestAccess::oneWindowHoldsTheControls()
{
    TForm2 &w = showWindow();
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    QList<QAccessibleInterface *> windows;
    for (int i = 0; i < app->childCount(); ++i)
        windows << app->child(i);
    QCOMPARE(windows.size(), 1);
    QAccessibleInterface *frame = windows.constFirst();
    QCOMPARE(frame->object(), &w);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Zorvik"));

    // Every control is reached from the window, and each one's parent leads back to it.
    QSet<QObject *> reached;
    // pending works as a stack, because takeLast makes the walk depth first. Each child must name
    // the node that listed it as its parent, and indexOfChild must return the same index i, so the
    // tree is consistent both ways.
    QList<QAccessibleInterface *> pending{frame};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            QVERIFY(child);
            QCOMPARE(child->parent(), node);
            QCOMPARE(node->indexOfChild(child), i);
            reached.insert(child->object());
            pending << child;
        }
    }
    // Counts only widgets whose object name begins with cbx_, ed_, rb_ or SBn_, or is exactly
    // GroupBox1. Inner widgets with other names are skipped.
    int iControls = 0;
    for (QWidget *widget : w.Layout1->findChildren<QWidget *>()) {
        if (!QRegularExpression(QStringLiteral("^(cbx|ed|rb|SBn)_|^GroupBox1$"))
                 .match(widget->objectName())
                 .hasMatch())
            continue;
        ++iControls;
        QVERIFY2(reached.contains(widget), qPrintable(widget->objectName()));
    }
    // 68 + 12 is 80, the same total that everyControlIsNamedOnce reaches as 13 * 5 + 12 + 1 + 2.
    QCOMPARE(iControls, 68 + 12);
    // The layout container must appear in the tree too, not only the controls inside it.
    QVERIFY(reached.contains(w.Layout1));
}

// Puts the focus in row 13, hands activation to another window, then activates the form again. The
// accessible focus chain, followed down from the window, must end at the same edit, in the focused
// state.
void TestAccess::activatingTheWindowFocusesTheControl()
{
    TForm2 &w = showWindow();
    w.ed_value13->setFocus();
    QTRY_VERIFY(w.ed_value13->hasFocus());
    // other is a separate top-level widget that lives on the stack. It is destroyed when the test
    // returns.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&w);
    QAccessibleInterface *focus = frame->focusChild();
    // The descent stops when there is no deeper focus child, or when an interface reports itself
    // as its own focus child. The second case would otherwise loop forever.
    while (focus && focus->focusChild() && focus->focusChild() != focus)
        focus = focus->focusChild();
    QVERIFY(focus);
    QCOMPARE(focus->object(), w.ed_value13);
    QVERIFY(focus->state().focused);
}

// The outer widths give scales against the design width of 1320: 660 gives 0.5, 1320 gives 1, and
// 1980 gives 1.5.
void TestAccess::controlsReportTheirDrawnGeometry_data()
{
    QTest::addColumn<int>("iOuterWidth");
    QTest::addColumn<QString>("sControl");
    QTest::newRow("660 wide, row 1 value at half size") << 660 << "ed_value01";
    QTest::newRow("660 wide, a category inside its group") << 660 << "rb_Volume";
    QTest::newRow("1320 wide, row 13 selector") << 1320 << "cbx_unit13";
    QTest::newRow("1980 wide, Clear at one and a half") << 1980 << "SBn_Clear";
}

// Resizes the window to a chosen outer width. Each control's accessible rectangle must then match
// its design rectangle times the scale, and a hit test at its centre must land on that control.
void TestAccess::controlsReportTheirDrawnGeometry()
{
    QFETCH(int, iOuterWidth);
    QFETCH(QString, sControl);
    TForm2 &w = showWindow();
    // The frame width is the outer width minus the client width. Subtracting it lets the resize
    // produce exactly iOuterWidth on the outside. QTRY_COMPARE waits for the window system to
    // apply the size.
    const int iFrameWidth = w.frameGeometry().width() - w.width();
    w.resize(iOuterWidth - iFrameWidth, 1000);
    QTRY_COMPARE(w.frameGeometry().width(), iOuterWidth);
    // For example, an outer width of 660 gives 660 / 1320 = 0.5.
    const double rScale = iOuterWidth / 1320.0;

    QWidget *widget = control(sControl);
    // The design rectangle is the control's position relative to Layout1 and its widget size,
    // neither of them scaled.
    const QRect design(widget->mapTo(w.Layout1, QPoint(0, 0)), widget->size());
    // The accessible rectangle is in screen coordinates. Moving it by the window's client origin
    // makes it relative to the window, for the comparison with the scaled design rectangle.
    const QRect reported = QAccessible::queryAccessibleInterface(widget)->rect().translated(
        -w.mapToGlobal(QPoint(0, 0)));
    const QRectF expected(design.x() * rScale, design.y() * rScale, design.width() * rScale,
                          design.height() * rScale);
    // Each edge and size may differ by up to one pixel, which absorbs the rounding of scaled
    // values. For example, a design x of 101 at scale 0.5 gives 50.5, so 50 or 51 both pass.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.0; };
    QVERIFY2(near(reported.x(), expected.x()) && near(reported.y(), expected.y()) &&
                 near(reported.width(), expected.width()) &&
                 near(reported.height(), expected.height()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(reported.x())
                            .arg(reported.y())
                            .arg(reported.width())
                            .arg(reported.height())));
    // What is found at a point is the control drawn there.
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(&w);
    // childAt takes screen coordinates. The loop descends until no child lies under the point, and
    // that deepest interface must belong to the control itself.
    QAccessibleInterface *hit = frame;
    const QPoint centre = QAccessible::queryAccessibleInterface(widget)->rect().center();
    while (QAccessibleInterface *inner = hit->childAt(centre.x(), centre.y()))
        hit = inner;
    QCOMPARE(hit->object(), widget);
}

// The two edits differ in padding. In both, each character must be reported where it is drawn.
void TestAccess::charactersAreWhereTheyAreDrawn_data()
{
    QTest::addColumn<QString>("sControl");
    QTest::newRow("value edit, no padding -> each character at the caret's place") << "ed_value01";
    QTest::newRow("wording edit, padded -> each character at the caret's place") << "ed_descripA01";
}

// At an outer width of 1320, the scale is 1 and the check can demand exact pixel equality.
void TestAccess::charactersAreWhereTheyAreDrawn()
{
    QFETCH(QString, sControl);
    // At the design scale, where a pixel off is a pixel off.
    TForm2 &w = showWindow();
    const int iFrameWidth = w.frameGeometry().width() - w.width();
    w.resize(1320 - iFrameWidth, 1000);
    QTRY_COMPARE(w.frameGeometry().width(), 1320);
    auto *edit = qobject_cast<QLineEdit *>(control(sControl));
    QVERIFY(edit);
    // "1500 m" has six characters, so offsets 0 to 5 are checked.
    edit->setText(QStringLiteral("1500 m"));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface *text = face->textInterface();
    QVERIFY(text);
    for (int iOffset = 0; iOffset < int(edit->text().size()); ++iOffset) {
        // QLineEdit's caret rectangle for a position begins 5 pixels left of the place
        // where it draws the character at that position.
        edit->setCursorPosition(iOffset);
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // A 1 by 1 rectangle at the character's own place, which is the caret left plus 5, is
        // passed to DrawnRect. Its left edge becomes the expected x.
        const int iDrawnX = DrawnRect(edit, QRect(caret.left() + 5, caret.top(), 1, 1)).left();
        const QRect reported = text->characterRect(iOffset);
        // The left edge must match exactly. The centre of the reported character must also lie
        // inside the edit's accessible rectangle, which catches a correct x paired with a wrong y.
        QVERIFY2(reported.left() == iDrawnX && face->rect().contains(reported.center()),
                 qPrintable(QStringLiteral("offset %1: reported at %2, drawn at %3")
                                .arg(iOffset)
                                .arg(reported.left())
                                .arg(iDrawnX)));
    }
}

void TestAccess::buttonsActionsCarryTheirKeys_data()
{
    QTest::addColumn<QString>("sButton");
    QTest::addColumn<QString>("sKey");
    QTest::newRow("Convert -> Ctrl+Return") << "SBn_Convert"
                                            << "Ctrl+Return";
    QTest::newRow("Clear -> Ctrl+Shift+Backspace") << "SBn_Clear"
                                                   << "Ctrl+Shift+Backspace";
}

// Each button must refuse focus, present the Button role, offer exactly one action named press,
// bind exactly its one shortcut to that action, and report itself as not focusable.
void TestAccess::buttonsActionsCarryTheirKeys()
{
    QFETCH(QString, sButton);
    QFETCH(QString, sKey);
    TForm2 &w = showWindow();
    auto *button = qobject_cast<QAbstractButton *>(control(sButton));
    QVERIFY(button);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(face->role(), QAccessible::Button);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    const QString sPress = QAccessibleActionInterface::pressAction();
    QCOMPARE(actions->actionNames(), QStringList{sPress});
    QCOMPARE(actions->keyBindingsForAction(sPress), QStringList{sKey});
    QVERIFY(!face->state().focusable);

    // The action presses the button, and the focus stays where it was.
    w.ed_value01->setText(QStringLiteral("1500"));
    // The spy counts clicked signals, so one doAction must produce exactly one click.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    actions->doAction(sPress);
    QCOMPARE(clicked.count(), 1);
    // The focus is expected in row 1's edit both before and after, as showWindow leaves it
    // (descriptionReadsTheRow checks this). Because the button takes no focus, pressing it leaves
    // the focus in that edit.
    QVERIFY(w.ed_value01->hasFocus());
    // After Convert, the 1500 from row 1 fills row 2, so row 2 is non-empty. After Clear it is
    // empty. The boolean comparison covers both buttons in one line.
    QCOMPARE(w.ed_value02->text().isEmpty(), button == w.SBn_Clear);
}

// Every counted control must have a non-empty Name and Description, and no two controls may share
// a Name. The failure message names the object, or the repeated name.
void TestAccess::everyControlIsNamedOnce()
{
    showWindow();
    QSet<QString> names;
    int iControls = 0;
    for (QWidget *widget : form->Layout1->findChildren<QWidget *>()) {
        const QString sObject = widget->objectName();
        const bool bControl =
            sObject == QLatin1String("GroupBox1") ||
            QRegularExpression(QStringLiteral("^(cbx|ed|rb|SBn)_")).match(sObject).hasMatch();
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

// Rows 1 and 7 are in the left column, row 13 in the right. The Alt+Down path is checked from both
// columns.
void TestAccess::altDownOpensTheRowsList_data()
{
    QTest::addColumn<int>("iRow");
    QTest::newRow("row 01") << 1;
    QTest::newRow("row 07, lowest of the left column") << 7;
    QTest::newRow("row 13, right column") << 13;
}

// From a row's value edit, Alt+Down must open that row's unit list. Escape and Enter must both
// return the focus to the edit. Only Enter on another item changes the unit.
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
    // The typed 5 gives the row content. The Escape round trip must leave it in place, while
    // choosing a unit must clear it.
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
    // Moves up when an item above exists, and down otherwise, so the selection always changes. For
    // example, index 0 becomes 1 and index 3 becomes 2. This needs at least two items.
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

// Plain Down in a value edit and Alt+Down in a result field must open no list. A selector focused
// and opened on its own must keep the focus when its list closes.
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
    // Waiting for something not to happen cannot be polled with QTRY, so a short fixed wait gives
    // any popup a chance to show before all 13 lists are checked.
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

// The shortcuts must work wherever the focus is: in the entry edit, in another row's result field,
// or on a category button.
void TestAccess::shortcuts_data()
{
    QTest::addColumn<QString>("sFocus");
    QTest::newRow("focus in the entry row's value") << "ed_value01";
    QTest::newRow("focus in another row's result") << "ed_descripB09";
    QTest::newRow("focus on a category") << "rb_Mass";
}

// Checks the tooltips' exact wording. Then it fires Convert by Ctrl+Return and by keypad
// Ctrl+Enter, and Clear by Ctrl+Shift+Backspace, each from the chosen focus, and confirms their
// effect on the rows.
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

    // One Ctrl+Return must click Convert once, fill row 1's words field, and give row 2 a value.
    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(converted.count(), 1);
    QVERIFY(!w.ed_descripB01->text().isEmpty());
    QVERIFY(!w.ed_value02->text().isEmpty());

    // Clear must empty all four line edits of every row, not only the values.
    QTest::keyClick(window, Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(cleared.count(), 1);
    for (const TForm2::UnitRow &row : w.Rows)
        for (QLineEdit *edit : {row.ed_value, row.ed_abbrev, row.ed_descripA, row.ed_descripB})
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));

    // Ctrl+Enter on the keypad converts as well.
    w.ed_value01->setText(QStringLiteral("2"));
    // Key_Enter with the keypad modifier is the keypad's Enter key. The spy keeps counting across
    // the test, so the total is now 2. The focus must still be where the data row put it.
    QTest::keyClick(window, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(converted.count(), 2);
    QVERIFY(!w.ed_descripB01->text().isEmpty());
    QVERIFY(control(sFocus)->hasFocus());
}

// Ctrl+Backspace without Shift belongs to the line edit, which deletes the word before the cursor.
// It must not click Clear or disturb the converted results.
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
    // setText puts the cursor at the end, so Ctrl+Backspace removes "words" and leaves "two ".
    w.ed_descripA05->setText(QStringLiteral("two words"));
    QSignalSpy cleared(w.SBn_Clear, &QAbstractButton::clicked);
    QTest::keyClick(window, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(cleared.count(), 0);
    QCOMPARE(w.ed_descripA05->text(), QStringLiteral("two "));
    QCOMPARE(w.ed_value02->text(), sResult);
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAccess)
#include "tst_access.moc"
