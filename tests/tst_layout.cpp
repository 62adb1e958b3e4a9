// The window's look and feel: geometry, texts and creation order of every control, fonts,
// keyboard focus and Tab order, and the scaling of the content with the window's size,
// including pointer and keyboard use of the scaled content.
#include "OffscreenScreens.h"
#include "ShippedWindowTest.h"
#include "TestFiles.h"
#include "window/ZStyle.h"
#include "window/ZTextFit.h"
#include "window/Zorvik.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <memory>

namespace {

// Expected place of one control: its object name, the object name of its parent (empty only for
// the content root Layout1), its geometry in design pixels relative to that parent, and the text
// of a button or the title of a group box.
struct Place
{
    const char *sName;
    // Only GroupBox1 holds controls below Layout1. scaledPoint adds GroupBox1's offset for its
    // children and no other offset, so a deeper nesting would need more than this one step.
    const char *sParent;
    // Design geometry, which the controls keep at every window size: the scaling is a transform on
    // the content's proxy, and geometry() checks this rectangle again at factor 2.
    QRect rect;
    // Compared with a button's text or a group box's title; for any other kind of control
    // geometry() requires it to be empty.
    const char *sText;
};

// Every control with its parent, position, size and text, in creation order.
const Place Places[] = {
    {"Layout1", "", {0, 0, 1320, 830}, ""},
    {"SBn_Convert", "Layout1", {728, 24, 401, 97}, "Convert"},
    {"SBn_Clear", "Layout1", {1149, 24, 145, 97}, "Clear"},
    {"cbx_unit01", "Layout1", {140, 24, 329, 22}, ""},
    {"ed_value01", "Layout1", {140, 67, 125, 41}, ""},
    {"ed_descripA01", "Layout1", {391, 54, 315, 33}, ""},
    {"ed_descripB01", "Layout1", {391, 95, 315, 33}, ""},
    {"cbx_unit02", "Layout1", {140, 140, 329, 22}, ""},
    {"ed_descripA02", "Layout1", {391, 170, 315, 33}, ""},
    {"ed_descripB02", "Layout1", {391, 205, 315, 33}, ""},
    {"ed_value02", "Layout1", {140, 179, 125, 41}, ""},
    {"ed_abbrev02", "Layout1", {273, 179, 110, 41}, ""},
    {"cbx_unit03", "Layout1", {140, 257, 329, 22}, ""},
    {"ed_value03", "Layout1", {140, 296, 125, 41}, ""},
    {"ed_abbrev03", "Layout1", {273, 296, 110, 41}, ""},
    {"ed_descripA03", "Layout1", {391, 287, 315, 33}, ""},
    {"ed_descripB03", "Layout1", {391, 322, 315, 33}, ""},
    {"cbx_unit04", "Layout1", {140, 373, 329, 22}, ""},
    {"ed_value04", "Layout1", {140, 412, 125, 41}, ""},
    {"ed_abbrev04", "Layout1", {273, 412, 110, 41}, ""},
    {"ed_descripA04", "Layout1", {391, 403, 315, 33}, ""},
    {"ed_descripB04", "Layout1", {391, 438, 315, 33}, ""},
    {"cbx_unit05", "Layout1", {140, 488, 329, 22}, ""},
    {"ed_value05", "Layout1", {140, 527, 125, 41}, ""},
    {"ed_abbrev05", "Layout1", {273, 527, 110, 41}, ""},
    {"ed_descripA05", "Layout1", {391, 518, 315, 33}, ""},
    {"ed_descripB05", "Layout1", {391, 553, 315, 33}, ""},
    {"cbx_unit06", "Layout1", {140, 600, 329, 22}, ""},
    {"ed_value06", "Layout1", {140, 639, 125, 41}, ""},
    {"ed_abbrev06", "Layout1", {273, 639, 110, 41}, ""},
    {"ed_descripA06", "Layout1", {391, 630, 315, 33}, ""},
    {"ed_descripB06", "Layout1", {391, 665, 315, 33}, ""},
    {"cbx_unit07", "Layout1", {140, 706, 329, 22}, ""},
    {"ed_value07", "Layout1", {140, 745, 125, 41}, ""},
    {"ed_abbrev07", "Layout1", {273, 745, 110, 41}, ""},
    {"ed_descripA07", "Layout1", {391, 736, 315, 33}, ""},
    {"ed_descripB07", "Layout1", {391, 771, 315, 33}, ""},
    {"cbx_unit08", "Layout1", {728, 140, 329, 22}, ""},
    {"ed_value08", "Layout1", {728, 179, 125, 41}, ""},
    {"ed_abbrev08", "Layout1", {861, 179, 110, 41}, ""},
    {"ed_descripA08", "Layout1", {979, 170, 315, 33}, ""},
    {"ed_descripB08", "Layout1", {979, 205, 315, 33}, ""},
    {"cbx_unit09", "Layout1", {728, 257, 329, 22}, ""},
    {"ed_value09", "Layout1", {728, 296, 125, 41}, ""},
    {"ed_abbrev09", "Layout1", {861, 296, 110, 41}, ""},
    {"ed_descripA09", "Layout1", {979, 287, 315, 33}, ""},
    {"ed_descripB09", "Layout1", {979, 322, 315, 33}, ""},
    {"cbx_unit13", "Layout1", {728, 706, 334, 22}, ""},
    {"ed_abbrev13", "Layout1", {861, 745, 110, 41}, ""},
    {"ed_descripA13", "Layout1", {979, 736, 315, 33}, ""},
    {"ed_descripB13", "Layout1", {979, 771, 315, 33}, ""},
    {"ed_abbrev01", "Layout1", {273, 67, 110, 41}, ""},
    {"ed_value12", "Layout1", {728, 639, 127, 41}, ""},
    {"GroupBox1", "Layout1", {17, 24, 115, 761}, "Select Unit"},
    {"rb_Distance", "GroupBox1", {8, 35, 120, 19}, "Distance"},
    {"rb_Time", "GroupBox1", {8, 62, 120, 19}, "Time"},
    {"rb_Velocity", "GroupBox1", {8, 89, 120, 19}, "Velocity"},
    {"rb_Acceleration", "GroupBox1", {8, 116, 120, 19}, "Acceleration"},
    {"rb_Mass", "GroupBox1", {8, 143, 120, 19}, "Mass"},
    {"rb_Energy", "GroupBox1", {8, 170, 120, 19}, "Energy"},
    {"rb_Force", "GroupBox1", {8, 197, 120, 19}, "Force"},
    {"rb_Area", "GroupBox1", {8, 224, 120, 19}, "Area"},
    {"rb_Volume", "GroupBox1", {8, 251, 120, 19}, "Volume"},
    {"rb_Density", "GroupBox1", {8, 278, 120, 19}, "Density"},
    {"rb_Power", "GroupBox1", {8, 305, 120, 19}, "Power"},
    {"rb_Pressure", "GroupBox1", {8, 332, 120, 19}, "Pressure"},
    {"cbx_unit10", "Layout1", {728, 373, 329, 22}, ""},
    {"cbx_unit11", "Layout1", {728, 488, 329, 22}, ""},
    {"cbx_unit12", "Layout1", {728, 600, 329, 22}, ""},
    {"ed_abbrev10", "Layout1", {861, 412, 110, 41}, ""},
    {"ed_abbrev11", "Layout1", {861, 527, 110, 41}, ""},
    {"ed_abbrev12", "Layout1", {861, 639, 110, 41}, ""},
    {"ed_descripA10", "Layout1", {979, 403, 315, 33}, ""},
    {"ed_descripA11", "Layout1", {979, 518, 315, 33}, ""},
    {"ed_descripA12", "Layout1", {979, 630, 315, 33}, ""},
    {"ed_descripB10", "Layout1", {979, 438, 315, 33}, ""},
    {"ed_descripB11", "Layout1", {979, 553, 315, 33}, ""},
    {"ed_descripB12", "Layout1", {979, 665, 315, 33}, ""},
    {"ed_value10", "Layout1", {728, 412, 125, 41}, ""},
    {"ed_value11", "Layout1", {728, 527, 125, 41}, ""},
    {"ed_value13", "Layout1", {728, 745, 125, 41}, ""},
};

// Finds a control's entry by a linear search of Places. A name that is not in the table ends the
// run through qFatal, so callers always get a real entry.
const Place &placeOf(const QString &sName)
{
    for (const Place &place : Places)
        if (sName == QLatin1String(place.sName))
            return place;
    // qFatal does not return, so no value is needed after the loop.
    qFatal("no place for %s", qPrintable(sName));
}

// Where a point of a control shows in the window's client area at the given factor: the
// content's top-left corner stays at the client area's top-left corner.
QPoint scaledPoint(const QString &sName, QPointF inControl, double rFactor)
{
    // Works in design pixels first and scales last. For rb_Pressure's indicator at (7, 9.5): (8,
    // 332) + (7, 9.5) = (15, 341.5), plus GroupBox1's (17, 24) gives (32, 365.5), which at factor
    // 0.5 becomes (16, 182.75).
    const Place &place = placeOf(sName);
    QPointF at = QPointF(place.rect.topLeft()) + inControl;
    // Layout1 sits at 0,0 of the client area, so a child of Layout1 needs no offset beyond its own
    // rectangle.
    if (QLatin1String(place.sParent) == QLatin1String("GroupBox1"))
        at += QPointF(placeOf(QStringLiteral("GroupBox1")).rect.topLeft());
    // toPoint rounds each coordinate to the nearest integer, so (16, 182.75) becomes (16, 183).
    return (at * rFactor).toPoint();
}

QPoint scaledCentre(const QString &sName, double rFactor)
{
    // The centre is made relative to the control before scaledPoint adds the place back. For
    // SBn_Clear at (1149, 24, 145, 97) the offset is (72.5, 48.5), and at factor 1 the click lands
    // at (1221.5, 72.5), rounded to (1222, 73).
    return scaledPoint(
        sName, QRectF(placeOf(sName).rect).center() - QPointF(placeOf(sName).rect.topLeft()),
        rFactor);
}

// Types a text into the window as key presses, so it goes where the focus is.
void typeText(QWindow *window, const QString &sText)
{
    // Each character is sent as its Latin-1 key code, so only texts with a Latin-1 form come
    // through as typed; the callers type only digits and lowercase letters.
    for (QChar c : sText)
        QTest::keyClick(window, c.toLatin1());
}

// Keyboard focus order that Tab follows, starting at ed_value01, which holds the focus when the
// window opens. Index 0 is therefore the start, and the first Tab lands on index 1. There are 25
// entries: the 13 value edits, then the 12 category buttons.
const char *const TabOrder[] = {
    "ed_value01", "ed_value13",  "ed_value11", "ed_value10",  "ed_value12",
    "ed_value09", "ed_value08",  "ed_value07", "ed_value06",  "ed_value05",
    "ed_value04", "ed_value03",  "ed_value02", "rb_Distance", "rb_Density",
    "rb_Power",   "rb_Pressure", "rb_Time",    "rb_Velocity", "rb_Acceleration",
    "rb_Mass",    "rb_Energy",   "rb_Force",   "rb_Area",     "rb_Volume",
};

// True when an unfocused edit draws its text the same whether the cursor stands at its end
// (as after a result is written) or at its start: a text that does not fit scrolls.
bool showsWhole(QLineEdit *edit)
{
    // The cursor is saved first and put back at the end, so the check leaves the edit as it found
    // it.
    const int iCursor = edit->cursorPosition();
    // A line edit scrolls its text to keep the cursor visible only when the text is wider than the
    // field. Grabs taken with the cursor at the end and at the start therefore differ exactly when
    // part of the text is hidden.
    edit->setCursorPosition(int(edit->text().size()));
    const QImage atEnd = edit->grab().toImage();
    edit->setCursorPosition(0);
    const QImage atStart = edit->grab().toImage();
    edit->setCursorPosition(iCursor);
    // QImage equality compares size, format and every pixel.
    return atEnd == atStart;
}

// The design pixel size of an edit, by the kind of its name.
int designPixelSize(const QLineEdit *edit)
{
    // Description edits are designed at 16 px, value and abbreviation edits at 24 px. fitFault
    // derives its size floor from this, and resultsShowWholeInEveryCatalogue uses it to count the
    // shrunk fields.
    return edit->objectName().startsWith(QLatin1String("ed_descrip")) ? 16 : 24;
}

} // namespace

// Every test function works on the window that ShippedWindowTest provides through form, showWindow
// and reports. Qt Test runs init before each test function and cleanup after it, so each function
// opens the window anew and closes it again.
class TestLayout : public ShippedWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Each *_data function fills the rows that its test function of the same name reads with
    // QFETCH; every row runs the test function once.
    void geometry_data();
    void geometry();
    void creationOrder();
    void windowSettings();

    void fonts_data();
    void fonts();
    void valueTextShowsWhole_data();
    void valueTextShowsWhole();
    void microSignRenders_data();
    void microSignRenders();
    void resultsShowWholeInEveryCatalogue();
    void shrunkResultKeepsItsMeaning();
    void textBeyondTheFloorIsElided();

    // Keyboard checks: which controls take the focus by Tab or by click, the order Tab follows,
    // and what Return, Enter and Space do.
    void focusPolicies();
    void tabOrderCycles_data();
    void tabOrderCycles();
    void tabFromClickedNonStop();
    void tabFromNonStopFollowsFocusChain_data();
    void tabFromNonStopFollowsFocusChain();
    void enterConvertsNothing();
    void buttonsKeepFocusElsewhere();
    void spaceChecksCategory();

    // Scaling checks: the factor follows the outer width, except when the window is maximised on a
    // screen wider than tall.
    void factor_data();
    void factor();
    void heightAloneKeepsFactor();
    void axesScaleAlike_data();
    void axesScaleAlike();
    void maximised_data();
    void maximised();

    // Pointer and keyboard use of the scaled content, including the drop-down lists, which live in
    // their own proxies in the scene.
    void scaledPointerAndKeys_data();
    void scaledPointerAndKeys();
    void scaledDropDown_data();
    void scaledDropDown();
    void dropDownBuiltWhenOpened();
    void longListScrolls();
    void dropDownShortenedToView_data();
    void dropDownShortenedToView();
    void dropDownReturnsKeyboard_data();
    void dropDownReturnsKeyboard();

private:
    // Resizes the window so that its outer width (frame included) is iOuterWidth and its
    // client height iClientHeight.
    void resizeOuter(int iOuterWidth, int iClientHeight);
    // Returns Layout1 itself or a descendant of it found by object name, or null if there is none.
    // The root is handled on its own because findChild searches only descendants.
    QWidget *control(const QString &sName) const;
    // Why a result field does not show its text whole and in the family and weight of its
    // design font, or an empty text when it does.
    QString fitFault(QLineEdit *edit) const;
    // The scale of the content as drawn, read from the horizontal entry of its proxy's transform.
    double shownFactor() const;
    // Searches all descendants of Layout1, so the radio buttons inside GroupBox1 are found too;
    // returns null when no control of the content has the focus.
    QWidget *focused() const;
    // The drop-down list's rectangle in the window's client area.
    QRect listRectOf(const QComboBox *selector) const;
};

void TestLayout::init()
{
    // Opens the window without showing it; tests that need it shown call showWindow, and
    // geometry() checks the controls before and after that call.
    openWindow();
}

void TestLayout::cleanup()
{
    closeWindow();
}

void TestLayout::resizeOuter(int iOuterWidth, int iClientHeight)
{
    // The frame width is measured from the window as it stands. The outer width can then be
    // reached by resizing the client area: for example, a 10 px frame and an outer width of 660
    // give a client width of 650.
    const int iFrameWidth = form->frameGeometry().width() - form->width();
    form->resize(iOuterWidth - iFrameWidth, iClientHeight);
    // Waits until the window system has applied the resize, since the frame geometry can lag
    // behind the request.
    QTRY_COMPARE(form->frameGeometry().width(), iOuterWidth);
}

QString TestLayout::fitFault(QLineEdit *edit) const
{
    // Each fault message begins with the field's name and text, so a failure inside a loop names
    // the exact field.
    const QString sWhere =
        edit->objectName() + QStringLiteral(" \"") + edit->text() + QStringLiteral("\": ");
    const QFont font = edit->font();
    const int iDesign = designPixelSize(edit);
    // font() returns the requested family. It must read Georgia even where the font actually drawn
    // is a fallback, which fonts() checks through QFontInfo.
    if (font.family() != QLatin1String("Georgia"))
        return sWhere + QStringLiteral("family ") + font.family();
    // Bold exactly for the 24 px kinds. A shrunk value or abbreviation field must stay bold, and a
    // description field must stay regular.
    if ((font.weight() == QFont::Bold) != (iDesign == 24))
        return sWhere + QStringLiteral("weight changed");
    // The size may only shrink, and only down to 60 % of the design size rounded up: qCeil(14.4) =
    // 15 px for value and abbreviation fields, and qCeil(9.6) = 10 px for description fields.
    if (font.pixelSize() > iDesign || font.pixelSize() < qCeil(iDesign * 0.6))
        return sWhere + QStringLiteral("size %1 px").arg(font.pixelSize());
    // A shown text that differs from the text, or a tooltip, means the field elided its text
    // instead of fitting it by size.
    if (ZTextFit::shownText(edit) != edit->text() || !edit->toolTip().isEmpty())
        return sWhere + QStringLiteral("elided");
    // Checked last, after the cheaper tests, because it grabs the field twice.
    if (!showsWhole(edit))
        return sWhere + QStringLiteral("cut off at %1 px").arg(font.pixelSize());
    // An empty text means the field passed every check.
    return QString();
}

QWidget *TestLayout::control(const QString &sName) const
{
    if (sName == QLatin1String("Layout1"))
        return form->Layout1;
    return form->Layout1->findChild<QWidget *>(sName);
}

double TestLayout::shownFactor() const
{
    // The content is scaled only through its proxy's transform: m11 is the horizontal scale and
    // m22 the vertical one.
    const QTransform scale = form->Layout1->graphicsProxyWidget()->transform();
    // A mismatch only warns, so callers still get the horizontal factor to compare; axesScaleAlike
    // checks both axes exactly.
    if (scale.m11() != scale.m22())
        qWarning("the axes differ: %g %g", scale.m11(), scale.m22());
    return scale.m11();
}

QWidget *TestLayout::focused() const
{
    // findChildren searches recursively, so the first descendant that has the focus is returned,
    // whatever its depth.
    for (QWidget *w : form->Layout1->findChildren<QWidget *>())
        if (w->hasFocus())
            return w;
    return nullptr;
}

QRect TestLayout::listRectOf(const QComboBox *selector) const
{
    // The open list is a top-level widget placed in the view's scene through its own proxy. The
    // result is that proxy's scene rectangle in view coordinates, or an empty rectangle when
    // either the view or the proxy is missing.
    const QGraphicsView *view = form->findChild<QGraphicsView *>();
    const QGraphicsProxyWidget *listProxy = selector->view()->window()->graphicsProxyWidget();
    if (!view || !listProxy)
        return QRect();
    return view->mapFromScene(listProxy->sceneBoundingRect()).boundingRect();
}

void TestLayout::geometry_data()
{
    QTest::addColumn<QString>("sName");
    QTest::addColumn<QString>("sParent");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("sText");
    for (const Place &place : Places) {
        const QRect &r = place.rect;
        // Each row is named after its expected place, so a failure names the control and the
        // rectangle it should have had.
        QTest::addRow("%s in %s at %d,%d %dx%d", place.sName,
                      *place.sParent ? place.sParent : "the window", r.x(), r.y(), r.width(),
                      r.height())
            << QString::fromLatin1(place.sName) << QString::fromLatin1(place.sParent) << r
            << QString::fromLatin1(place.sText);
    }
}

void TestLayout::geometry()
{
    QFETCH(QString, sName);
    QFETCH(QString, sParent);
    QFETCH(QRect, rect);
    QFETCH(QString, sText);

    // Before and after the window is shown, and with the content scaled by 2.
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 0 checks the window before it is shown; pass 1 shows it.
        if (pass == 1)
            showWindow();
        // An outer width of 2640 gives factor 2. The controls' own geometry must not change with
        // it, because only the proxy's transform scales.
        if (pass == 2)
            resizeOuter(2640, 1700);
        QWidget *w = control(sName);
        QVERIFY(w);
        if (!sParent.isEmpty())
            QCOMPARE(w->parentWidget()->objectName(), sParent);
        QCOMPARE(w->geometry(), rect);
        // Controls report isVisible() as false until their window is shown, so the visibility
        // check is skipped in pass 0.
        QVERIFY(w->isVisible() || pass == 0);
    }
    QWidget *w = control(sName);
    // The text is compared by the kind of control: a button's text, a group box's title, and none
    // for any other control.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(button->text(), sText);
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        QCOMPARE(group->title(), sText);
    else
        QVERIFY(sText.isEmpty());
    // At start only rb_Distance is checked, so Distance is the initial category.
    if (auto *radio = qobject_cast<QRadioButton *>(w))
        QCOMPARE(radio->isChecked(), sName == QLatin1String("rb_Distance"));
}

void TestLayout::creationOrder()
{
    // Qt keeps children in creation order and draws a later child above an earlier one.
    for (const QString &sParent : {QStringLiteral("Layout1"), QStringLiteral("GroupBox1")}) {
        // Expected order: the table's entries with this parent, in the table's order.
        QStringList expected;
        for (const Place &place : Places)
            if (sParent == QLatin1String(place.sParent))
                expected.append(QString::fromLatin1(place.sName));
        QStringList actual;
        // children() keeps insertion order. The isWidgetType filter drops non-widget QObjects,
        // which the table does not list.
        for (QObject *child : control(sParent)->children())
            if (child->isWidgetType())
                actual.append(child->objectName());
        QCOMPARE(actual, expected);
    }
}

void TestLayout::windowSettings()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Zorvik"));
    // The design size holds before the window is shown as well as after.
    QCOMPARE(form->size(), QSize(1320, 830));
    TForm2 &w = showWindow();
    QCOMPARE(w.size(), QSize(1320, 830));
    // The window opens neither maximised nor minimised.
    QCOMPARE(w.windowState(), Qt::WindowNoState);
    QVERIFY(w.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    // The program's style is the whole application's: the content, the view around it and
    // the error boxes. No style sheet makes Qt match rules against every control.
    QVERIFY(w.StyleBook1);
    // The same style object serves the application and the controls, so the style's metrics and
    // colours apply to every widget.
    QCOMPARE(QApplication::style(), w.StyleBook1);
    QCOMPARE(w.ed_value05->style(), w.StyleBook1);
    QVERIFY(qApp->styleSheet().isEmpty());
    // The value edits keep their white field, so results stand out from the wording.
    QCOMPARE(w.ed_value05->palette().color(QPalette::Base), QColor(Qt::white));
    // Only the value edits have a white base; the description fields must differ from them.
    QVERIFY(w.ed_descripA05->palette().color(QPalette::Base) != QColor(Qt::white));
    // At start the value edit of row 01 has the keyboard focus.
    QTRY_VERIFY(w.ed_value01->hasFocus());
}

void TestLayout::fonts_data()
{
    QTest::addColumn<QString>("sPrefix");
    QTest::addColumn<int>("iPixelSize");
    QTest::addColumn<int>("iWeight");
    // The weight is stored as an int column so that it can be compared with int(font.weight()).
    QTest::newRow("value edits Georgia 24 px bold") << "ed_value" << 24 << int(QFont::Bold);
    QTest::newRow("abbreviation edits Georgia 24 px bold") << "ed_abbrev" << 24 << int(QFont::Bold);
    QTest::newRow("description edits Georgia 16 px regular")
        << "ed_descrip" << 16 << int(QFont::Normal);
}

void TestLayout::fonts()
{
    QFETCH(QString, sPrefix);
    QFETCH(int, iPixelSize);
    QFETCH(int, iWeight);

    showWindow();
    int iCount = 0;
    // Every line edit in the content whose name has this row's prefix is checked; the count at the
    // end shows that none is missing.
    for (QLineEdit *edit : form->Layout1->findChildren<QLineEdit *>()) {
        if (!edit->objectName().startsWith(sPrefix))
            continue;
        ++iCount;
        const QFont font = edit->font();
        QCOMPARE(font.family(), QStringLiteral("Georgia"));
        QCOMPARE(font.pixelSize(), iPixelSize);
        QCOMPARE(int(font.weight()), iWeight);
        QCOMPARE(font.style(), QFont::StyleNormal);
        QVERIFY(!font.underline() && !font.strikeOut());
        // A font whose stretch was never set reports AnyStretch, and one set to 100 % reports
        // Unstretched; both mean no stretch.
        QVERIFY(font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched);
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        // Georgia where installed, otherwise the bundled Gelasio with Georgia's metrics.
        const QFontInfo resolved(font);
        QVERIFY2(resolved.family() == QLatin1String("Georgia") ||
                     resolved.family() == QLatin1String("Gelasio"),
                 qPrintable(resolved.family()));
        QCOMPARE(resolved.pixelSize(), iPixelSize);
        QCOMPARE(resolved.bold(), iWeight == QFont::Bold);
    }
    // One value edit, one abbreviation edit and two description edits per row, over 13 rows: 13,
    // 13 and 26.
    QCOMPARE(iCount, sPrefix == QLatin1String("ed_descrip") ? 26 : 13);
}

void TestLayout::valueTextShowsWhole_data()
{
    QTest::addColumn<QString>("sEdit");
    QTest::addColumn<QString>("sText");
    QTest::addColumn<bool>("bDesignSize");
    // ed_value12 is 127 px wide rather than 125, so it has its own row.
    QTest::newRow("1000.000 whole in ed_value01 at 24 px") << "ed_value01"
                                                           << "1000.000" << true;
    QTest::newRow("-1000.000 whole in ed_value01 at 24 px") << "ed_value01"
                                                            << "-1000.000" << true;
    QTest::newRow("-1000.000 whole in ed_value13 at 24 px") << "ed_value13"
                                                            << "-1000.000" << true;
    QTest::newRow("-1000.000 whole in ed_value12 (127 wide) at 24 px") << "ed_value12"
                                                                       << "-1000.000" << true;
    QTest::newRow("-888.888 whole in ed_value07 at 24 px") << "ed_value07"
                                                           << "-888.888" << true;
    // A text one character longer than the others, which has to shrink below 24 px to show whole.
    QTest::newRow("-10000.000 too long at 24 px -> whole at a smaller size")
        << "ed_value01"
        << "-10000.000" << false;
}

void TestLayout::valueTextShowsWhole()
{
    QFETCH(QString, sEdit);
    QFETCH(QString, sText);
    QFETCH(bool, bDesignSize);

    showWindow();
    auto *edit = qobject_cast<QLineEdit *>(control(sEdit));
    QVERIFY(edit);
    // The focus moves off the edit because showsWhole judges an unfocused field; a focused field
    // shows its whole text and scrolls as it is read.
    form->ed_descripA01->setFocus();
    // Focus changes take effect through events, so QTRY waits for them.
    QTRY_VERIFY(!edit->hasFocus());
    edit->setText(sText);
    QVERIFY(showsWhole(edit));
    QCOMPARE(edit->font().pixelSize() == 24, bDesignSize);
    // 15 px is the value fields' floor, qCeil(24 × 0.6).
    QVERIFY(edit->font().pixelSize() >= 15);
    // Shrinking the font never changes the text itself.
    QCOMPARE(edit->text(), sText);
    // Emptied, the edit takes its design font again.
    edit->clear();
    QCOMPARE(edit->font().pixelSize(), 24);
}

void TestLayout::microSignRenders_data()
{
    QTest::addColumn<QString>("sEdit");
    QTest::newRow("mu in an abbreviation edit") << "ed_abbrev04";
    QTest::newRow("mu in a description edit") << "ed_descripA04";
    QTest::newRow("mu in a value edit") << "ed_value04";
}

void TestLayout::microSignRenders()
{
    QFETCH(QString, sEdit);
    auto *edit = qobject_cast<QLineEdit *>(control(sEdit));
    // The window is never shown here: only the edit's font is needed to lay out the text.
    QVERIFY(edit);
    // Every character gets a real glyph, from the edit's font or a fallback font.
    QTextLayout layout(QString::fromUtf8("\u03bcm \u00b5m"), edit->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int iGlyphs = 0;
    // The layout splits its glyphs into runs by font, so any fallback font appears as a run of its
    // own; glyph index 0 is a font's missing-glyph shape.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName()));
            ++iGlyphs;
        }
    }
    // Five glyphs for five characters: none was dropped or merged.
    QCOMPARE(iGlyphs, 5);
}

void TestLayout::resultsShowWholeInEveryCatalogue()
{
    // Every unit of every category in some row, with values of several powers and signs
    // typed into different rows: every field of every row shows its whole text.
    const QStringList values{QStringLiteral("1"),     QStringLiteral("1500"),
                             QStringLiteral("0.004"), QStringLiteral("123456.789"),
                             QStringLiteral("7e-8"),  QStringLiteral("-2.5")};
    TForm2 &w = showWindow();
    // The focus is put on a category button so that no result field is focused; a focused field
    // shows its text differently from an unfocused one.
    w.rb_Distance->setFocus();
    QTRY_VERIFY(w.rb_Distance->hasFocus());
    // The key takes the first nine characters of the name, then the width, then the text. For
    // example, ed_descripA05 and ed_descripB05 both start with "ed_descri", so an A and a B field
    // with the same width and text are checked only once.
    QSet<QString> checked; // field kind and width with its text: drawn alike
    int iShrunk = 0;
    // CategoryButtons is walked in its own order, and each click loads that category's units into
    // the selectors.
    for (QRadioButton *category : w.CategoryButtons) {
        category->click();
        QVERIFY(category->isChecked());
        const int iUnits = w.cbx_unit01->count();
        QVERIFY2(iUnits > 0, qPrintable(category->text()));
        // Each pass gives each row a unit, so every unit lands in some row. With 30 units the
        // passes start at 0, 13 and 26, and in the last pass the modulo wraps rows 05 to 13 round
        // to units 0 to 8.
        for (int iFirst = 0; iFirst < iUnits; iFirst += RowCount) {
            for (int row = 0; row < RowCount; ++row)
                w.Rows[row].cbx_unit->setCurrentIndex((iFirst + row) % iUnits);
            for (int k = 0; k < values.size(); ++k) {
                w.SBn_Clear->click();
                // Spreads the typed value over the rows as k and the pass change: for example k =
                // 2 in the second pass (iFirst 13) gives (10 + 1) % 13 = 11, which is row 12.
                const int iEntry = (k * 5 + iFirst / RowCount) % RowCount;
                w.Rows[iEntry].ed_value->setText(values[k]);
                w.SBn_Convert->click();
                // The reports must stay empty: no value of any unit may lead to a reported error.
                QVERIFY(reports.isEmpty());
                for (const TForm2::UnitRow &row : w.Rows) {
                    for (QLineEdit *edit :
                         {row.ed_value, row.ed_abbrev, row.ed_descripA, row.ed_descripB}) {
                        const QString sKey = edit->objectName().left(9) +
                                             QString::number(edit->width()) + edit->text();
                        if (checked.contains(sKey))
                            continue;
                        checked.insert(sKey);
                        // Counts the distinct field drawings below the design size, so the final
                        // check can prove that shrinking was really exercised.
                        if (edit->font().pixelSize() < designPixelSize(edit))
                            ++iShrunk;
                        const QString sFault = fitFault(edit);
                        QVERIFY2(sFault.isEmpty(),
                                 qPrintable(category->text() + QStringLiteral(", ") + values[k] +
                                            QStringLiteral(" in row ") +
                                            QString::number(iEntry + 1) + QStringLiteral(": ") +
                                            sFault));
                    }
                }
                // Row 07's second description field must hold text after each Convert, whichever
                // row took the value.
                QVERIFY(!w.ed_descripB07->text().isEmpty());
            }
        }
    }
    // The check saw the long texts that the design fonts cannot show whole.
    QVERIFY2(iShrunk > 50, qPrintable(QString::number(iShrunk)));
}

void TestLayout::shrunkResultKeepsItsMeaning()
{
    // Power, 100 horsepower (metric): the calorie (th) per second row reads kcal (th)/s, a
    // power, not kcal (th), an energy.
    TForm2 &w = showWindow();
    w.rb_Power->click();
    QVERIFY(w.rb_Power->isChecked());
    const int iHorsepower = w.cbx_unit01->findText(QStringLiteral("horsepower (metric)"));
    const int iCalories = w.cbx_unit01->findText(QStringLiteral("calorie (th) per second"));
    QVERIFY(iHorsepower >= 0 && iCalories >= 0);
    w.cbx_unit01->setCurrentIndex(iHorsepower);
    w.cbx_unit02->setCurrentIndex(iCalories);
    w.rb_Power->setFocus();
    w.ed_value01->setText(QStringLiteral("100"));
    w.SBn_Convert->click();
    // The value shows with three decimals.
    QCOMPARE(w.ed_value02->text(), QStringLiteral("17.579"));
    QCOMPARE(w.ed_abbrev02->text(), QStringLiteral("kcal (th)/s"));
    // The abbreviation only fits by shrinking, and fitFault below shows that the shrunk font still
    // passes and nothing was elided.
    QVERIFY(w.ed_abbrev02->font().pixelSize() < 24);
    for (QLineEdit *edit : {w.ed_value02, w.ed_abbrev02, w.ed_descripA02, w.ed_descripB02})
        QVERIFY2(fitFault(edit).isEmpty(), qPrintable(fitFault(edit)));

    // Drawn scaled, the reading still fits: the fit does not change with the window.
    for (int iOuterWidth : {660, 2640}) {
        // The client height keeps the design proportion: 660 gives 415 and 2640 gives 1660.
        resizeOuter(iOuterWidth, iOuterWidth * 830 / 1320);
        QVERIFY2(fitFault(w.ed_abbrev02).isEmpty(), qPrintable(fitFault(w.ed_abbrev02)));
    }

    // The copy of the field is the whole reading.
    w.ed_abbrev02->selectAll();
    w.ed_abbrev02->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kcal (th)/s"));

    // A text that fits takes the design font again.
    w.ed_abbrev02->setText(QStringLiteral("W"));
    QCOMPARE(w.ed_abbrev02->font().pixelSize(), 24);
}

void TestLayout::textBeyondTheFloorIsElided()
{
    // A hand-edited catalogue with an absurdly long unit name.
    const QString sName =
        QStringLiteral("unit of the length of the shadow of the tallest tower of the old "
                       "city at noon on the longest day of the year, as the town council "
                       "measured it in the spring");
    const QString sPlural =
        QStringLiteral("units of the length of the shadow of the tallest tower of the old "
                       "city at noon on the longest day of the year, as the town council "
                       "measured it in the spring");
    // A Distance catalogue written over the shipped file, with two units; the second has a name
    // far too long for any field.
    QVERIFY(testfiles::writeBytes(
        QStringLiteral("DISTANCE.txt"),
        testfiles::catalogue({{"meter", "meters", "m", "1"}, {sName, sPlural, "x", "2"}})));
    TForm2 &w = showWindow();
    // Selecting another category and then Distance again makes the window select Distance anew,
    // after the file was written.
    w.rb_Time->click();
    w.rb_Distance->click();
    w.cbx_unit01->setCurrentIndex(w.cbx_unit01->findText(QStringLiteral("meter")));
    w.cbx_unit02->setCurrentIndex(w.cbx_unit02->findText(sName));
    QCOMPARE(w.cbx_unit02->currentText(), sName);
    w.rb_Distance->setFocus();
    // With row 01 in meters and row 02 in the long unit, Convert writes the long plural into row
    // 02's description.
    w.ed_value01->setText(QStringLiteral("1500"));
    w.SBn_Convert->click();

    // The wording field of the long name: its text and its tooltip are whole, and it shows
    // the start and the end of the text around an ellipsis, at the smallest size.
    QLineEdit *edit = w.ed_descripB02;
    const QString sWhole = QStringLiteral("thousand ") + sPlural;
    QCOMPARE(edit->text(), sWhole);
    // The tooltip carries the whole text, because the field itself cannot show it.
    QCOMPARE(edit->toolTip(), sWhole);
    // 10 px is the floor for a 16 px field, qCeil(16 × 0.6); only below that floor does the field
    // elide.
    QCOMPARE(edit->font().pixelSize(), 10);
    const QString sShown = ZTextFit::shownText(edit);
    // U+2026 is the horizontal ellipsis character.
    const qsizetype iEllipsis = sShown.indexOf(QChar(0x2026));
    // More than ten characters on each side of the ellipsis, so both the start and the end of the
    // text show.
    QVERIFY2(iEllipsis > 10 && iEllipsis < sShown.size() - 10, qPrintable(sShown));
    QVERIFY(sWhole.startsWith(sShown.left(iEllipsis)));
    QVERIFY(sWhole.endsWith(sShown.mid(iEllipsis + 1)));
    // The elided text fits the field, so it does not scroll with the cursor.
    QVERIFY(showsWhole(edit));
    // Drawn as a line edit of the same look draws the elided text.
    QLineEdit shown(w.Layout1);
    // The same zrole property, geometry, font and margins make the stand-alone edit draw like the
    // result field. Its grab must match pixel for pixel what the field draws.
    shown.setProperty("zrole", edit->property("zrole"));
    shown.setGeometry(edit->geometry());
    shown.setFont(edit->font());
    shown.setTextMargins(edit->textMargins());
    shown.setText(sShown);
    shown.setCursorPosition(0);
    shown.show();
    QCOMPARE(edit->grab().toImage(), shown.grab().toImage());

    // With the focus the field shows the text itself, which scrolls as it is read.
    edit->setFocus();
    // Focus changes take effect through events, so QTRY waits for them.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(ZTextFit::shownText(edit), sWhole);
    w.rb_Distance->setFocus();
    QTRY_VERIFY(!edit->hasFocus());

    // A row emptied takes its design fonts again and drops the tooltip.
    w.cbx_unit02->setCurrentIndex(0);
    QCOMPARE(edit->text(), QString());
    // Back at the design size of a description field.
    QCOMPARE(edit->font().pixelSize(), 16);
    QCOMPARE(edit->toolTip(), QString());
    QCOMPARE(ZTextFit::shownText(edit), QString());
}

void TestLayout::focusPolicies()
{
    for (const Place &place : Places) {
        const QString sName = QString::fromLatin1(place.sName);
        // Value edits and category buttons take the focus by Tab and by click. The buttons, the
        // group box and the content root take no focus. Every other control takes it only by
        // click.
        Qt::FocusPolicy expected = Qt::ClickFocus;
        if (sName.startsWith(QLatin1String("ed_value")) || sName.startsWith(QLatin1String("rb_")))
            expected = Qt::StrongFocus;
        else if (sName.startsWith(QLatin1String("SBn_")) || sName == QLatin1String("GroupBox1") ||
                 sName == QLatin1String("Layout1"))
            expected = Qt::NoFocus;
        // QVERIFY2 is used because QCOMPARE cannot print a Qt::FocusPolicy; the message names the
        // control.
        QVERIFY2(control(sName)->focusPolicy() == expected, place.sName);
    }
}

void TestLayout::tabOrderCycles_data()
{
    QTest::addColumn<bool>("bForward");
    QTest::newRow("Tab walks the value edits, then the categories, and wraps") << true;
    QTest::newRow("Shift+Tab walks the same order backwards and wraps") << false;
}

void TestLayout::tabOrderCycles()
{
    QFETCH(bool, bForward);
    TForm2 &w = showWindow();
    QTRY_VERIFY(w.ed_value01->hasFocus());
    // 25 entries: 13 value edits and 12 category buttons.
    const qsizetype iCount = std::size(TabOrder);
    // Twice round, so both wrap-arounds are crossed.
    for (qsizetype k = 1; k <= 2 * iCount; ++k) {
        QTest::keyClick(w.windowHandle(), bForward ? Qt::Key_Tab : Qt::Key_Backtab,
                        bForward ? Qt::NoModifier : Qt::ShiftModifier);
        // Forward, step k lands on k % 25; backward it lands on (25 − k % 25) % 25. Backward step
        // 1 is index 24 (rb_Volume), and step 25 is index 0, back at ed_value01.
        const qsizetype at = bForward ? k % iCount : (iCount - k % iCount) % iCount;
        // The focus is read right after the key without waiting, so Tab must move it at once.
        QWidget *now = focused();
        QVERIFY2(now && now->objectName() == QLatin1String(TabOrder[at]),
                 qPrintable(QStringLiteral("step %1: %2 instead of %3")
                                .arg(k)
                                .arg(now ? now->objectName() : QStringLiteral("nothing"),
                                     QLatin1String(TabOrder[at]))));
    }
}

void TestLayout::tabFromClickedNonStop()
{
    TForm2 &w = showWindow();
    // A click focuses an edit that Tab never reaches; typing goes there.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      scaledCentre(QStringLiteral("ed_descripB05"), shownFactor()));
    QTRY_VERIFY(w.ed_descripB05->hasFocus());
    typeText(w.windowHandle(), QStringLiteral("note"));
    QCOMPARE(w.ed_descripB05->text(), QStringLiteral("note"));
    // Tab from there goes on to a tab stop.
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    QWidget *now = focused();
    QVERIFY(now);
    QVERIFY2(std::find_if(std::begin(TabOrder), std::end(TabOrder),
                          [now](const char *s) { return now->objectName() == QLatin1String(s); }) !=
                 std::end(TabOrder),
             qPrintable(now->objectName()));
}

void TestLayout::tabFromNonStopFollowsFocusChain_data()
{
    QTest::addColumn<QString>("sFrom");
    QTest::addColumn<bool>("bForward");
    QTest::addColumn<QString>("sTo");
    // The content's focus chain is the creation order of the controls.
    QTest::newRow("Shift+Tab from ed_descripB05 -> ed_value05, the stop before it")
        << "ed_descripB05" << false << "ed_value05";
    QTest::newRow("Tab from ed_descripB05 -> ed_value06, the stop after it")
        << "ed_descripB05" << true << "ed_value06";
    QTest::newRow("Shift+Tab from ed_abbrev13 -> ed_value09, across cbx_unit13")
        << "ed_abbrev13" << false << "ed_value09";
    QTest::newRow("Tab from ed_abbrev13 -> ed_value12") << "ed_abbrev13" << true << "ed_value12";
    // Before cbx_unit01 come the two buttons, which take no focus, and Layout1. The chain then
    // wraps to its end, and the last stop there is ed_value13.
    QTest::newRow("Shift+Tab from cbx_unit01 -> ed_value13, round the end of the chain")
        << "cbx_unit01" << false << "ed_value13";
}

void TestLayout::tabFromNonStopFollowsFocusChain()
{
    QFETCH(QString, sFrom);
    QFETCH(bool, bForward);
    QFETCH(QString, sTo);
    TForm2 &w = showWindow();
    QWidget *from = control(sFrom);
    // MouseFocusReason gives the control the focus as a click would, without needing its scaled
    // position.
    from->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(from->hasFocus());
    QTest::keyClick(w.windowHandle(), bForward ? Qt::Key_Tab : Qt::Key_Backtab,
                    bForward ? Qt::NoModifier : Qt::ShiftModifier);
    QWidget *now = focused();
    QCOMPARE(now ? now->objectName() : QStringLiteral("nothing"), sTo);
}

void TestLayout::enterConvertsNothing()
{
    TForm2 &w = showWindow();
    QTRY_VERIFY(w.ed_value01->hasFocus());
    typeText(w.windowHandle(), QStringLiteral("2"));
    // Both the main Return key and the keypad Enter are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(w.windowHandle(), key);
    QCOMPARE(w.ed_value01->text(), QStringLiteral("2"));
    // No row got a unit reading or a result, so neither key ran a conversion.
    for (const TForm2::UnitRow &row : w.Rows)
        QVERIFY(row.ed_abbrev->text().isEmpty() && row.ed_descripA->text().isEmpty());
    QVERIFY(w.ed_value02->text().isEmpty());
    QVERIFY(w.ed_value01->hasFocus());
}

void TestLayout::buttonsKeepFocusElsewhere()
{
    TForm2 &w = showWindow();
    QTRY_VERIFY(w.ed_value01->hasFocus());
    typeText(w.windowHandle(), QStringLiteral("7"));
    // The spy shows that the pointer reached the scaled button.
    QSignalSpy clicked(w.SBn_Clear, &QAbstractButton::clicked);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      scaledCentre(QStringLiteral("SBn_Clear"), shownFactor()));
    QCOMPARE(clicked.count(), 1);
    // Clear emptied the typed value while the focus stayed in ed_value01, because the button takes
    // no focus.
    QVERIFY(w.ed_value01->text().isEmpty());
    QVERIFY(w.ed_value01->hasFocus());
}

void TestLayout::spaceChecksCategory()
{
    TForm2 &w = showWindow();
    w.ed_value02->setFocus();
    // From ed_value02 (index 12 in TabOrder), the first Tab goes to rb_Distance and the second to
    // rb_Density.
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(w.rb_Density->hasFocus());
    QSignalSpy toggled(w.rb_Density, &QAbstractButton::toggled);
    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    // The spy watches only rb_Density, so the one count is its own check; rb_Distance's uncheck is
    // tested below.
    QCOMPARE(toggled.count(), 1);
    QVERIFY(w.rb_Density->isChecked());
    QVERIFY(!w.rb_Distance->isChecked());
    QVERIFY(w.rb_Density->hasFocus());
    // Space on the checked button changes nothing.
    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    // The spy counts toggled, which a button that is already checked does not emit.
    QCOMPARE(toggled.count(), 1);
}

void TestLayout::factor_data()
{
    QTest::addColumn<int>("iOuterWidth");
    // The factor is stored in single precision, so the expected values are floats; 0.5, 1 and 2
    // are exact in either precision.
    QTest::addColumn<float>("rFactor");
    QTest::newRow("outer width 660 -> 0.5") << 660 << 0.5f;
    QTest::newRow("outer width 1320 -> 1") << 1320 << 1.0f;
    QTest::newRow("outer width 2640 -> 2") << 2640 << 2.0f;
    QTest::newRow("outer width 1000 -> 1000/1320 in single precision")
        << 1000 << float(1000.0 / 1320.0);
    QTest::newRow("outer width 1321 -> 1321/1320 in single precision")
        << 1321 << float(1321.0 / 1320.0);
}

void TestLayout::factor()
{
    QFETCH(int, iOuterWidth);
    QFETCH(float, rFactor);

    TForm2 &w = showWindow();
    // The initial factor relates the outer width, frame included, to 1320.
    QCOMPARE(shownFactor(), double(float(w.frameGeometry().width() / 1320.0)));
    resizeOuter(iOuterWidth, 900);
    // Compared exactly; the failure message prints 17 significant digits so that a difference in
    // the last bit shows.
    QVERIFY2(shownFactor() == double(rFactor), qPrintable(QString::number(shownFactor(), 'g', 17)));
    // The content stays at the client area's origin, and its own geometry stays at the design
    // size: only the transform scales it.
    QCOMPARE(w.Layout1->graphicsProxyWidget()->pos(), QPointF(0, 0));
    QCOMPARE(w.Layout1->geometry(), QRect(0, 0, 1320, 830));
    QCOMPARE(w.ed_value12->geometry(), QRect(728, 639, 127, 41));
}

void TestLayout::heightAloneKeepsFactor()
{
    showWindow();
    resizeOuter(990, 700);
    const double rBefore = shownFactor();
    // 990 / 1320 = 0.75, which is exact in float.
    QCOMPARE(rBefore, double(float(990 / 1320.0)));
    // The heights are lower than, equal to and higher than the design height of 830; none may
    // change the width-based factor.
    for (int iHeight : {300, 830, 1500}) {
        form->resize(form->width(), iHeight);
        QTRY_COMPARE(form->height(), iHeight);
        QCOMPARE(shownFactor(), rBefore);
    }
}

void TestLayout::axesScaleAlike_data()
{
    QTest::addColumn<int>("iOuterWidth");
    QTest::addColumn<int>("iClientHeight");
    QTest::newRow("990 wide, 300 high -> both axes 990/1320") << 990 << 300;
    QTest::newRow("990 wide, 1500 high -> both axes 990/1320") << 990 << 1500;
    QTest::newRow("2640 wide, 700 high -> both axes 2") << 2640 << 700;
    QTest::newRow("660 wide, 830 high -> both axes 0.5") << 660 << 830;
}

void TestLayout::axesScaleAlike()
{
    QFETCH(int, iOuterWidth);
    QFETCH(int, iClientHeight);
    showWindow();
    resizeOuter(iOuterWidth, iClientHeight);
    QTRY_COMPARE(form->height(), iClientHeight);
    const QTransform scale = form->Layout1->graphicsProxyWidget()->transform();
    const double rExpected = double(float(iOuterWidth / 1320.0));
    QVERIFY2(scale.m11() == rExpected, qPrintable(QString::number(scale.m11(), 'g', 17)));
    QVERIFY2(scale.m22() == rExpected, qPrintable(QString::number(scale.m22(), 'g', 17)));
    // Both off-diagonal entries stay zero, so the transform has no shear or rotation.
    QCOMPARE(scale.m12(), 0.0);
    QCOMPARE(scale.m21(), 0.0);
}

void TestLayout::maximised_data()
{
    QTest::addColumn<QString>("sScreen");
    QTest::addColumn<bool>("bFromClientHeight");
    // The row's name is looked up among the screens that main() defines.
    QTest::newRow("wider than tall -> ClientHeight / 830") << "wide" << true;
    // A square screen must still give the width-based factor; the height-based factor applies only
    // to screens strictly wider than tall.
    QTest::newRow("as tall as wide -> width-based (strict test)") << "square" << false;
    QTest::newRow("taller than wide -> width-based") << "tall" << false;
}

void TestLayout::maximised()
{
    QFETCH(QString, sScreen);
    QFETCH(bool, bFromClientHeight);

    QScreen *screen = nullptr;
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == sScreen)
            screen = s;
    // Without the screens that main() defines, the row is skipped rather than failed.
    if (!screen)
        QSKIP("needs the test's offscreen screens (run with QT_QPA_PLATFORM=offscreen)");

    // Moving the window onto the screen before it is shown makes it open there.
    form->move(screen->geometry().topLeft() + QPoint(10, 10));
    TForm2 &w = showWindow();
    QCOMPARE(w.screen(), screen);
    // A screen too small for the design size opens the window smaller, in proportion.
    const QSize opened = w.size();
    // The free room is the screen's available size minus the frame's margins, which are the frame
    // size less the client size.
    const QSize room = screen->availableGeometry().size() - (w.frameGeometry().size() - opened);
    if (room.width() >= 1320 && room.height() >= 830)
        QCOMPARE(opened, QSize(1320, 830));
    else
        QVERIFY(opened.width() < 1320 &&
                qAbs(opened.width() * 830 - opened.height() * 1320) <= 1320);
    w.showMaximized();
    QTRY_VERIFY(w.windowState().testFlag(Qt::WindowMaximized));
    QTRY_COMPARE(w.frameGeometry().size(), screen->availableGeometry().size());
    // On the wide screen the factor comes from the client height over 830; otherwise it comes from
    // the outer width over 1320, as when not maximised.
    const double rExpected = bFromClientHeight ? double(float(w.height() / 830.0))
                                               : double(float(w.frameGeometry().width() / 1320.0));
    QVERIFY2(shownFactor() == rExpected, qPrintable(QString::number(shownFactor(), 'g', 17)));
    // At the height-based factor the scaled content fills the client height to the pixel.
    if (bFromClientHeight)
        QCOMPARE(qRound(830 * shownFactor()), w.height());

    // Restoring brings back the size it opened at and the width-based factor.
    w.showNormal();
    QTRY_COMPARE(w.windowState(), Qt::WindowNoState);
    QTRY_COMPARE(w.size(), opened);
    QCOMPARE(shownFactor(), double(float(w.frameGeometry().width() / 1320.0)));
}

void TestLayout::scaledPointerAndKeys_data()
{
    QTest::addColumn<int>("iOuterWidth");
    QTest::newRow("factor 0.5") << 660;
    QTest::newRow("factor 1") << 1320;
    QTest::newRow("factor 2") << 2640;
}

void TestLayout::scaledPointerAndKeys()
{
    QFETCH(int, iOuterWidth);
    TForm2 &w = showWindow();
    const double rFactor = iOuterWidth / 1320.0;
    // The client height is the design height at the same factor, rounded up: 415, 830 or 1660.
    resizeOuter(iOuterWidth, qCeil(830 * rFactor));
    // 0.5, 1 and 2 are exact in float, so the double ratio compares equal.
    QCOMPARE(shownFactor(), rFactor);
    QWindow *window = w.windowHandle();

    // A click at an edit's scaled place focuses it and typing goes there; near the far
    // corners and in both columns.
    for (const char *sEdit : {"ed_value07", "ed_descripB13", "ed_abbrev08", "ed_value12"}) {
        auto *edit = qobject_cast<QLineEdit *>(control(QLatin1String(sEdit)));
        QTest::mouseClick(window, Qt::LeftButton, {}, scaledCentre(QLatin1String(sEdit), rFactor));
        QTRY_VERIFY2(edit->hasFocus(), sEdit);
        typeText(window, QStringLiteral("42"));
        QCOMPARE(edit->text(), QStringLiteral("42"));
    }
    // Tab still walks from the clicked value edit.
    QTest::keyClick(window, Qt::Key_Tab);
    QTRY_VERIFY(w.ed_value09->hasFocus());

    // The buttons take the pointer at their scaled place.
    QSignalSpy cleared(w.SBn_Clear, &QAbstractButton::clicked);
    // A point near the button's lower-left corner (the button is 145 × 97), so the edge of the
    // scaled button must also take the click.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      scaledPoint(QStringLiteral("SBn_Clear"), QPointF(5, 90), rFactor));
    QCOMPARE(cleared.count(), 1);
    // Clear emptied the value typed into ed_value07.
    QVERIFY(w.ed_value07->text().isEmpty());

    // A radio button takes the pointer on its indicator.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      scaledPoint(QStringLiteral("rb_Pressure"), QPointF(7, 9.5), rFactor));
    QTRY_VERIFY(w.rb_Pressure->isChecked());
    QVERIFY(!w.rb_Distance->isChecked());
}

void TestLayout::scaledDropDown_data()
{
    QTest::addColumn<int>("iOuterWidth");
    QTest::addColumn<QString>("sSelector");
    QTest::addColumn<bool>("bBelow");
    // Rows near the top open their list below, and rows near the bottom open it above; each factor
    // has one of each.
    QTest::newRow("factor 0.5, cbx_unit01 opens below") << 660 << "cbx_unit01" << true;
    QTest::newRow("factor 0.5, cbx_unit07 opens above") << 660 << "cbx_unit07" << false;
    QTest::newRow("factor 1, cbx_unit13 opens above") << 1320 << "cbx_unit13" << false;
    QTest::newRow("factor 1, cbx_unit08 opens below") << 1320 << "cbx_unit08" << true;
    QTest::newRow("factor 2, cbx_unit04 opens below") << 2640 << "cbx_unit04" << true;
    QTest::newRow("factor 2, cbx_unit07 opens above") << 2640 << "cbx_unit07" << false;
}

void TestLayout::scaledDropDown()
{
    QFETCH(int, iOuterWidth);
    QFETCH(QString, sSelector);
    QFETCH(bool, bBelow);

    TForm2 &w = showWindow();
    const double rFactor = iOuterWidth / 1320.0;
    resizeOuter(iOuterWidth, qCeil(830 * rFactor));
    QWindow *window = w.windowHandle();
    auto *selector = qobject_cast<QComboBox *>(control(sSelector));
    QVERIFY(selector && selector->count() > 12);

    const int iBefore = selector->currentIndex();
    QTest::mouseClick(window, Qt::LeftButton, {}, scaledCentre(sSelector, rFactor));
    QAbstractItemView *list = selector->view();
    QTRY_VERIFY(list->isVisible());

    // The list stands next to the selector, in the client area, at the same factor.
    const QGraphicsView *view = w.findChild<QGraphicsView *>();
    QGraphicsProxyWidget *listProxy = list->window()->graphicsProxyWidget();
    QVERIFY(listProxy);
    const QRect listRect = view->mapFromScene(listProxy->sceneBoundingRect()).boundingRect();
    // The selector's rectangle in the client area, from its scaled top-left and bottom-right
    // corners.
    const QRect selectorRect(scaledPoint(sSelector, {0, 0}, rFactor),
                             scaledPoint(sSelector,
                                         QPointF(placeOf(sSelector).rect.size().width(),
                                                 placeOf(sSelector).rect.size().height()),
                                         rFactor));
    // One pixel of tolerance for the rounding in scaledPoint and in the scene mapping.
    QVERIFY2(qAbs(listRect.left() - selectorRect.left()) <= 1, qPrintable(sSelector));
    if (bBelow)
        QVERIFY(qAbs(listRect.top() - selectorRect.bottom()) <= 2);
    else
        QVERIFY(qAbs(listRect.bottom() - selectorRect.top()) <= 2);
    // The whole list must lie inside the client area at every factor.
    QVERIFY(w.rect().contains(listRect));
    QVERIFY(listRect.width() >= selectorRect.width() - 2);

    // Pick the second visible item with the pointer. The list ignores a release that
    // follows its opening too quickly.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex top = list->indexAt(QPoint(5, 5));
    // Takes the item below the top visible one, or the one after that when the next item is
    // already current, so the click always changes the selection. With the top row 0 and the
    // current index 1, the click goes to row 2.
    const QModelIndex item =
        list->model()->index(top.row() + (top.row() + 1 == iBefore ? 2 : 1), 0);
    const QPoint inList = list->visualRect(item).center();
    // Maps the item's centre from the list's viewport to the list's top-level widget, then through
    // the proxy into the scene, then through the view into the form's coordinates, where QTest
    // delivers the click.
    const QPointF inScene =
        listProxy->mapToScene(QPointF(list->viewport()->mapTo(list->window(), inList)));
    const QPoint inWindow = view->viewport()->mapTo(&w, view->mapFromScene(inScene));
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
    QTRY_VERIFY(!list->isVisible());
    // The click picked exactly the item aimed at, which proves the mapping back through the scaled
    // scene.
    QCOMPARE(selector->currentIndex(), item.row());
    // The selector keeps the keyboard.
    QTRY_VERIFY(selector->hasFocus());
    QTest::keyClick(window, Qt::Key_Down);
    // Down steps one item from the pick, so the selector, and not the closed list, takes the key.
    QCOMPARE(selector->currentIndex(), item.row() + 1);
}

void TestLayout::dropDownBuiltWhenOpened()
{
    TForm2 &w = showWindow();
    // Qt would build every selector's list at each style or font change; none is built
    // before it is needed.
    for (const auto &row : w.Rows)
        QVERIFY2(!row.cbx_unit->findChild<QAbstractItemView *>(),
                 qPrintable(row.cbx_unit->objectName()));

    // Opened, the list has the style's font and colours and every unit; the other lists
    // are still not built.
    QComboBox *selector = w.cbx_unit05;
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      scaledCentre(QStringLiteral("cbx_unit05"), shownFactor()));
    QAbstractItemView *list = selector->view();
    QTRY_VERIFY(list->isVisible());
    // The list uses the style's 13 px font, not the 24 px or 16 px of the edits.
    QCOMPARE(list->font().pixelSize(), 13);
    QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(list->model()->rowCount(), selector->count());
    // Opening one selector did not build the list of its neighbour.
    QVERIFY(!w.cbx_unit06->findChild<QAbstractItemView *>());
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
}

void TestLayout::longListScrolls()
{
    // The style draws the scroll bar of a long unit list itself, with no step buttons; the
    // pointer must still find its handle and the track on either side of it.
    TForm2 &w = showWindow();
    // Volume has more than 40 units, enough for the list to need a scroll bar.
    w.rb_Volume->setChecked(true);
    QComboBox *selector = w.cbx_unit01;
    QVERIFY(selector->count() > 40);
    selector->showPopup();
    QScrollBar *bar = selector->view()->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > bar->pageStep());
    // The bar that the style draws is 12 px wide.
    QCOMPARE(bar->width(), 12);

    // The handle is proportional to the part shown, at least 24 px, and stands where the
    // value puts it: drag it down from the middle of the list.
    const int iRange = bar->maximum() - bar->minimum();
    const int iLength = bar->height();
    // The handle length is the bar's length in proportion to the part shown, with a minimum of 24
    // px. For example, a 300 px bar with a page step of 10 and a range of 30 gives 300 × 10 / 40 =
    // 75 px.
    const int iHandle = qMax(24, iLength * bar->pageStep() / (iRange + bar->pageStep()));
    bar->setValue(bar->minimum() + iRange / 2);
    const int iMiddle = bar->value();
    const int x = bar->width() / 2;
    // The handle's centre at the current value: its top moves over the bar's length less the
    // handle, in proportion to the value. Continuing the example, the value 15 gives 225 × 15 / 30
    // + 37 = 149.
    const int y = (iLength - iHandle) * (iMiddle - bar->minimum()) / iRange + iHandle / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, y));
    // A move event carrying the held left button is sent to the bar directly, so the bar sees a
    // drag of 20 px downwards.
    QMouseEvent drag(QEvent::MouseMove, QPointF(x, y + 20), bar->mapToGlobal(QPointF(x, y + 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, y + 20));
    const int iDragged = bar->value();
    QVERIFY2(iDragged > iMiddle, "the handle is not where the value puts it");
    // The drag moved the handle by less than the whole range, so the value lies strictly inside.
    QVERIFY(iDragged < bar->maximum());

    // A click on the track below the handle moves a page down, one above it a page up.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() - 3));
    // A click near the bottom of the track moves one page down, limited by the maximum.
    QTRY_COMPARE(bar->value(), qMin(iDragged + bar->pageStep(), bar->maximum()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, 2));
    // A click near the top then moves one page up from there, limited by zero.
    QTRY_COMPARE(bar->value(),
                 qMax(qMin(iDragged + bar->pageStep(), bar->maximum()) - bar->pageStep(), 0));
    selector->hidePopup();
}

void TestLayout::dropDownShortenedToView_data()
{
    QTest::addColumn<int>("iClientHeight");
    QTest::addColumn<QString>("sSelector");
    QTest::addColumn<bool>("bAbove");
    // Factor 1; the client area is lower than the content, so the list fits neither below
    // nor above its selector and takes the larger room.
    QTest::newRow("cbx_unit02 at 140..162 in 250 -> above, from the top")
        << 250 << "cbx_unit02" << true;
    // Room above is 24, room below is 200 − 46 = 154, so the list goes below.
    QTest::newRow("cbx_unit01 at 24..46 in 200 -> below, to the bottom")
        << 200 << "cbx_unit01" << false;
    // Room above is 140, room below is 280 − 162 = 118, so the list goes above.
    QTest::newRow("cbx_unit08 at 140..162 in 280 -> above, from the top")
        << 280 << "cbx_unit08" << true;
}

void TestLayout::dropDownShortenedToView()
{
    QFETCH(int, iClientHeight);
    QFETCH(QString, sSelector);
    QFETCH(bool, bAbove);
    TForm2 &w = showWindow();
    resizeOuter(1320, iClientHeight);
    QTRY_COMPARE(w.height(), iClientHeight);
    // An outer width of 1320 gives factor 1, so design rectangles are also client-area rectangles.
    QCOMPARE(shownFactor(), 1.0);
    auto *selector = qobject_cast<QComboBox *>(control(sSelector));
    QVERIFY(selector && selector->count() > 12);

    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, scaledCentre(sSelector, 1.0));
    QTRY_VERIFY(selector->view()->isVisible());
    const QRect listRect = listRectOf(selector);
    // At factor 1 the design rectangle is where the selector shows.
    const QRect selectorRect = placeOf(sSelector).rect;
    const QString sWhere = QStringLiteral("list at %1,%2 %3x%4")
                               .arg(listRect.x())
                               .arg(listRect.y())
                               .arg(listRect.width())
                               .arg(listRect.height());
    // Mapping the list's scene rectangle may round its far edges out by a pixel.
    QVERIFY2(w.rect().adjusted(0, 0, 1, 1).contains(listRect), qPrintable(sWhere));
    QVERIFY2(qAbs(listRect.left() - selectorRect.left()) <= 1, qPrintable(sWhere));
    if (bAbove) {
        QVERIFY2(listRect.top() <= 1, qPrintable(sWhere));
        // QRect::bottom() is top + height − 1, so the row just past the list is bottom() + 1.
        QVERIFY2(qAbs(listRect.bottom() + 1 - selectorRect.top()) <= 2, qPrintable(sWhere));
    } else {
        // selectorRect.bottom() + 1 is the first row under the selector, where a list opened below
        // starts.
        QVERIFY2(qAbs(listRect.top() - selectorRect.bottom() - 1) <= 2, qPrintable(sWhere));
        // A list shortened below its selector reaches down to the bottom of the client area.
        QVERIFY2(listRect.bottom() >= iClientHeight - 2, qPrintable(sWhere));
    }
    selector->hidePopup();
}

void TestLayout::dropDownReturnsKeyboard_data()
{
    QTest::addColumn<bool>("bEscape");
    QTest::newRow("closed with Escape -> the selector takes the keys") << true;
    QTest::newRow("item chosen with Enter -> the selector takes the keys") << false;
}

void TestLayout::dropDownReturnsKeyboard()
{
    QFETCH(bool, bEscape);
    TForm2 &w = showWindow();
    QWindow *window = w.windowHandle();
    QComboBox *selector = w.cbx_unit05;
    QTest::mouseClick(window, Qt::LeftButton, {},
                      scaledCentre(QStringLiteral("cbx_unit05"), shownFactor()));
    QTRY_VERIFY(selector->view()->isVisible());
    const int iBefore = selector->currentIndex();
    int iAfter = iBefore;
    if (bEscape) {
        QTest::keyClick(window, Qt::Key_Escape);
    } else {
        // Down moves the list's highlight one item, and Return takes it, so the current index
        // grows by one.
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        iAfter = iBefore + 1;
    }
    QTRY_VERIFY(!selector->view()->isVisible());
    QCOMPARE(selector->currentIndex(), iAfter);
    // Once the list has closed, the focus must come back to the selector, and the next Down must
    // change it directly.
    QTRY_VERIFY(selector->hasFocus());
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(selector->currentIndex(), iAfter + 1);
}

// The offscreen platform gets three screens, so that a maximised window can be wider than
// tall, as tall as wide, and taller than wide.
int main(int argc, char *argv[])
{
    // Three screens side by side along x, a wide one, a square one and a tall one, whose names
    // maximised_data uses to pick them.
    return RunOnOffscreenScreens<TestLayout>(argc, argv, R"({"screens": [
        {"name": "wide", "x": 0, "y": 0, "width": 2800, "height": 1800},
        {"name": "square", "x": 2800, "y": 0, "width": 1000, "height": 1000},
        {"name": "tall", "x": 3800, "y": 0, "width": 900, "height": 1400}]})");
}

#include "tst_layout.moc"
