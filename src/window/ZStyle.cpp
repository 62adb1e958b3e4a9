// Zorvik's style: the palette, the fonts and metrics of the controls, and the rectangles
// of their parts. The drawing is in ZStyleDraw.cpp.
#include "ZStyle.h"
#include "ZStyleParts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleFactory>
#include <QStyleOption>

using namespace ZStyleParts;

// Everything not overridden here is drawn and measured by Fusion, which the proxy style takes
// ownership of.
ZStyle::ZStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("zorvik"));
}

ZStyle *ZStyle::install()
{
    // Installing again returns the style already in place, so at most one ZStyle is made while it
    // stays the application's style.
    if (auto *style = qobject_cast<ZStyle *>(QApplication::style()))
        return style;
    auto *style = new ZStyle;
    QApplication::setStyle(style); // the application owns it from here
    return style;
}

void ZStyle::polish(QPalette &palette)
{
    // Fusion's palette is filled in first, so every role and colour group not set here keeps
    // Fusion's value.
    QProxyStyle::polish(palette);
    setColour(palette, QPalette::Window, Surface);
    setColour(palette, QPalette::WindowText, Ink);
    setColour(palette, QPalette::Base, Qt::white);
    setColour(palette, QPalette::AlternateBase, QuietField);
    setColour(palette, QPalette::Text, Ink);
    setColour(palette, QPalette::Button, ButtonFace);
    setColour(palette, QPalette::ButtonText, Ink);
    setColour(palette, QPalette::Highlight, Accent);
    setColour(palette, QPalette::HighlightedText, Qt::white);
}

// Font sizes by kind of control; families stay the desktop's.
void ZStyle::polish(QApplication *application)
{
    QProxyStyle::polish(application);
    // The families come from the application font read here; only pixel sizes and weights change:
    // 13 px for selectors and radio buttons, 13 px bold for group titles, 22 px for tool buttons.
    const QFont general = QApplication::font();
    QFont small = general;
    small.setPixelSize(13);
    QApplication::setFont(small, "QComboBox");
    QApplication::setFont(small, "QRadioButton");
    QFont title = small;
    title.setWeight(QFont::Bold);
    QApplication::setFont(title, "QGroupBox");
    QFont button = general;
    button.setPixelSize(22);
    QApplication::setFont(button, "QToolButton");
}

void ZStyle::unpolish(QApplication *application)
{
    // The class list must match the one in polish, so that every class font set there goes back to
    // the general font.
    const QFont general = QApplication::font();
    for (const char *sClass : {"QComboBox", "QRadioButton", "QGroupBox", "QToolButton"})
        QApplication::setFont(general, sClass);
    QProxyStyle::unpolish(application);
}

void ZStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // The value edit gets ValueInk on white; an Abbrev edit gets AbbrevInk, and every other
        // role gets QuietInk, both on QuietField.
        const Role role = roleOf(edit);
        QPalette palette = edit->palette();
        setColour(palette, QPalette::Text,
                  role == Role::Value    ? ValueInk
                  : role == Role::Abbrev ? AbbrevInk
                                         : QuietInk);
        setColour(palette, QPalette::Base, role == Role::Value ? QColor(Qt::white) : QuietField);
        edit->setPalette(palette);
    } else if (roleOf(widget) == Role::Action) {
        QFont font = widget->font();
        font.setPixelSize(28);
        font.setWeight(QFont::Bold);
        widget->setFont(font);
    }
}

void ZStyle::unpolish(QWidget *widget)
{
    // An empty palette or font gives the widget back the one it would otherwise inherit, undoing
    // what polish set.
    if (qobject_cast<QLineEdit *>(widget))
        widget->setPalette(QPalette());
    else if (roleOf(widget) == Role::Action)
        widget->setFont(QFont());
    QProxyStyle::unpolish(widget);
}

int ZStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_DefaultFrameWidth:
        // Only line edits get the 1 px frame; every other widget keeps Fusion's default frame
        // width.
        if (qobject_cast<const QLineEdit *>(widget))
            return 1;
        break;
    case PM_ComboBoxFrameWidth:
        return 1;
    case PM_RadioButtonLabelSpacing:
        return 5;
    // Scroll bars are 12 px thick, and their slider is never shorter than 24 px, which
    // subControlRect reads through proxy().
    case PM_ScrollBarExtent:
        return 12;
    case PM_ScrollBarSliderMin:
        return 24;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ZStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                      QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ComboBox_Popup:
        return 0; // a list below the selector, not a menu over it
    case SH_ComboBox_PopupFrameStyle:
        return QFrame::StyledPanel | QFrame::Plain;
    // Scroll bars stay shown rather than appearing only while scrolling.
    case SH_ScrollBar_Transient:
        return 0;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect ZStyle::subElementRect(SubElement element, const QStyleOption *option,
                             const QWidget *widget) const
{
    // For a 100 by 24 edit, the value role gives contents at x 1, 98 wide, and any other role at x
    // 3, 94 wide, both at y 1 and 22 high.
    if (element == SE_LineEditContents) {
        // Inside the border; the wording keeps 2 px more on either side.
        const int iPadding = roleOf(widget) == Role::Value ? 0 : 2;
        return option->rect.adjusted(1 + iPadding, 1, -1 - iPadding, -1);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect ZStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                             SubControl subControl, const QWidget *widget) const
{
    const QRect r = option->rect;
    switch (control) {
    case CC_ComboBox: {
        // The drop-down area and the separator line at its left sit inside the border.
        const QRect arrow(r.right() - ArrowWidth, r.top() + 1, ArrowWidth, r.height() - 2);
        switch (subControl) {
        case SC_ComboBoxFrame:
        case SC_ComboBoxListBoxPopup:
            return r;
        case SC_ComboBoxArrow:
            return visualRect(option->direction, r, arrow);
        case SC_ComboBoxEditField: {
            // For a selector 120 wide, the text field runs from x 6 to 114 - ArrowWidth; qMax
            // keeps its width from going negative on a narrow selector, and visualRect mirrors it
            // for right-to-left layouts.
            const int iLeft = r.left() + 6;
            const int iRight = arrow.left() - 1 - 4;
            return visualRect(
                option->direction, r,
                QRect(iLeft, r.top() + 1, qMax(0, iRight - iLeft + 1), r.height() - 2));
        }
        default:
            return QRect();
        }
    }
    case CC_GroupBox: {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (!box)
            break;
        // The widget's own font, set by polish, is preferred over the option's, so the label is
        // measured in the bold title font.
        const QFontMetrics metrics = widget ? widget->fontMetrics() : option->fontMetrics;
        // The frame starts GroupFrameTop below the box's top, which leaves room for the title
        // above its top edge; the label starts GroupTitleInset in and is the title's width plus
        // GroupTitlePadding on each side.
        const QRect frame = r.adjusted(0, GroupFrameTop, 0, 0);
        switch (subControl) {
        case SC_GroupBoxFrame:
            return frame;
        case SC_GroupBoxContents:
            return frame.adjusted(1, 1, -1, -1);
        case SC_GroupBoxLabel: {
            const int iWidth = metrics.horizontalAdvance(box->text) + 2 * GroupTitlePadding;
            return visualRect(option->direction, r,
                              QRect(r.left() + GroupTitleInset, r.top(), iWidth, metrics.height()));
        }
        default:
            return QRect();
        }
    }
    case CC_ScrollBar: {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (!bar)
            break;
        // No step buttons: the whole bar is the track.
        const bool bHorizontal = bar->orientation == Qt::Horizontal;
        const int iLength = bHorizontal ? r.width() : r.height();
        const qint64 iRange = qint64(bar->maximum) - bar->minimum;
        int iSlider = iLength;
        if (iRange > 0) {
            // The slider takes the page's share of the track: a 200 px track, range 0 to 300 and
            // page 100 give 200 × 100 / 400 = 50 px. The product is taken in 64 bits so that large
            // ranges cannot overflow.
            const qint64 iProportional = qint64(iLength) * bar->pageStep / (iRange + bar->pageStep);
            iSlider = int(qBound(qint64(proxy()->pixelMetric(PM_ScrollBarSliderMin, bar, widget)),
                                 iProportional, qint64(iLength)));
        }
        // qBound returns the minimum even when the track is shorter than it, so a 20 px track
        // would get a 24 px slider; this cuts it back to 20.
        iSlider = qMin(iSlider, iLength);
        // The slider moves over the track less its own length: at position 150 of 300, with 150 px
        // free, it starts at 75, the sub-page covers 0 to 75 and the add-page 125 to 200.
        const int iStart = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                   iLength - iSlider, bar->upsideDown);
        const auto along = [&](int iFrom, int iSize) {
            return bHorizontal ? QRect(r.left() + iFrom, r.top(), iSize, r.height())
                               : QRect(r.left(), r.top() + iFrom, r.width(), iSize);
        };
        QRect part;
        switch (subControl) {
        case SC_ScrollBarGroove:
            part = r;
            break;
        case SC_ScrollBarSlider:
            part = along(iStart, iSlider);
            break;
        case SC_ScrollBarSubPage:
            part = along(0, iStart);
            break;
        case SC_ScrollBarAddPage:
            part = along(iStart + iSlider, iLength - iStart - iSlider);
            break;
        // With no step buttons, the step and other sub-controls have empty rectangles.
        default:
            return QRect();
        }
        return visualRect(option->direction, r, part);
    }
    default:
        break;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize ZStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                               const QWidget *widget) const
{
    switch (type) {
    case CT_PushButton:
        // Border 1, padding 4 by 18, at least 60 wide inside.
        return QSize(qMax(size.width(), 60) + 2 * 18 + 2, size.height() + 2 * 4 + 2);
    case CT_ItemViewItem: {
        QSize item = QProxyStyle::sizeFromContents(type, option, size, widget);
        // List items are at least 20 px high, whatever Fusion measures.
        item.setHeight(qMax(item.height(), 20));
        return item;
    }
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}
