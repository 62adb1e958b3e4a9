#include "ZStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The colours, named by what they show.
const QColor Surface(0xe8ecf1);      // window and view background
const QColor Ink(0x1c2733);          // ordinary text
const QColor QuietField(0xf7f9fb);   // wording fields and buttons of message boxes
const QColor QuietBorder(0xb9c3cf);  // wording fields and the category group
const QColor QuietInk(0x34414f);     // the wording
const QColor ValueBorder(0x7b8a9c);  // value fields and open lists
const QColor ValueInk(0x0d1620);     // values
const QColor AbbrevInk(0x1f4f8a);    // abbreviations
const QColor Accent(0x2f6db5);       // focus, selection and the action button
const QColor AccentHover(0x3a7bc6);
const QColor AccentPressed(0x24599a);
const QColor ControlBorder(0x9aa7b6); // selectors and buttons
const QColor Separator(0xd3d9e1);     // between a selector's text and its arrow
const QColor ArrowInk(0x44546a);
const QColor TitleInk(0x2b3a4e);
const QColor ButtonFace(0xdde3ea);
const QColor ButtonHover(0xe6ebf1);
const QColor ButtonPressed(0xc9d2dc);
const QColor Track(0xeef1f5);
const QColor Handle(0xb4bfcc);
const QColor HandleHover(0x96a3b3);

constexpr int ArrowWidth = 18;       // a selector's drop-down area, inside its border
constexpr int GroupTitleInset = 6;   // the category group's title from its left edge
constexpr int GroupTitlePadding = 5; // space on either side of the title
constexpr int GroupFrameTop = 9;     // the group's frame line, through the title

enum class Role { None, Value, Abbrev, Descrip, Action };

Role roleOf(const QWidget *widget)
{
    if (!widget)
        return Role::None;
    const QByteArray role = widget->property("zrole").toByteArray();
    if (role == "value")
        return Role::Value;
    if (role == "abbrev")
        return Role::Abbrev;
    if (role == "descrip")
        return Role::Descrip;
    if (role == "action")
        return Role::Action;
    return Role::None;
}

// A line of width 1 drawn on whole pixels: the rectangle's outline half a pixel inside.
QRectF outline(const QRect &rect)
{
    return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
}

void drawBox(QPainter *painter, const QRect &rect, qreal radius, const QColor &fill,
             const QColor &border)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->drawRoundedRect(outline(rect), radius, radius);
    painter->restore();
}

// Sets a colour for the active and inactive window; the disabled one keeps Fusion's.
void setColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

} // namespace

ZStyle::ZStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("zorvik"));
}

ZStyle *ZStyle::install()
{
    if (auto *style = qobject_cast<ZStyle *>(QApplication::style()))
        return style;
    auto *style = new ZStyle;
    QApplication::setStyle(style); // the application owns it from here
    return style;
}

void ZStyle::polish(QPalette &palette)
{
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
    const QFont general = QApplication::font();
    for (const char *sClass : {"QComboBox", "QRadioButton", "QGroupBox", "QToolButton"})
        QApplication::setFont(general, sClass);
    QProxyStyle::unpolish(application);
}

void ZStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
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
    if (qobject_cast<QLineEdit *>(widget))
        widget->setPalette(QPalette());
    else if (roleOf(widget) == Role::Action)
        widget->setFont(QFont());
    QProxyStyle::unpolish(widget);
}

int ZStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                        const QWidget *widget) const
{
    switch (metric) {
    case PM_DefaultFrameWidth:
        if (qobject_cast<const QLineEdit *>(widget))
            return 1;
        break;
    case PM_ComboBoxFrameWidth:
        return 1;
    case PM_RadioButtonLabelSpacing:
        return 5;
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
            const int iLeft = r.left() + 6;
            const int iRight = arrow.left() - 1 - 4;
            return visualRect(option->direction, r,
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
        const QFontMetrics metrics = widget ? widget->fontMetrics() : option->fontMetrics;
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
            const qint64 iProportional = qint64(iLength) * bar->pageStep / (iRange + bar->pageStep);
            iSlider = int(qBound(qint64(proxy()->pixelMetric(PM_ScrollBarSliderMin, bar, widget)),
                                 iProportional, qint64(iLength)));
        }
        iSlider = qMin(iSlider, iLength);
        const int iStart = sliderPositionFromValue(bar->minimum, bar->maximum,
                                                   bar->sliderPosition, iLength - iSlider,
                                                   bar->upsideDown);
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
        item.setHeight(qMax(item.height(), 20));
        return item;
    }
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void ZStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                           QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelLineEdit: {
        const Role role = roleOf(widget);
        const bool bFocus = option->state & State_HasFocus;
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const QColor fill = bFocus || role == Role::Value ? QColor(Qt::white) : QuietField;
        const QColor border = bFocus                 ? Accent
                              : role == Role::Value ? ValueBorder
                                                    : QuietBorder;
        if (frame && frame->lineWidth <= 0)
            painter->fillRect(option->rect, fill);
        else
            drawBox(painter, option->rect, 3, fill, border);
        return;
    }
    case PE_FrameLineEdit:
        return; // drawn with the panel
    case PE_FrameFocusRect:
        return; // focus shows as a blue border or blue text instead
    case PE_Frame:
        // The frame of an open unit list.
        if (widget && qobject_cast<const QComboBox *>(widget->parentWidget())) {
            drawBox(painter, option->rect, 0, Qt::white, ValueBorder);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ZStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const
{
    switch (element) {
    case CE_PushButtonBevel: {
        const bool bPressed = option->state & (State_Sunken | State_On);
        drawBox(painter, option->rect, 3, bPressed ? ButtonFace : QuietField,
                option->state & State_HasFocus ? Accent : ControlBorder);
        return;
    }
    case CE_RadioButtonLabel:
        if (option->state & State_HasFocus) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton focused = *button;
                setColour(focused.palette, QPalette::WindowText, Accent);
                QProxyStyle::drawControl(element, &focused, painter, widget);
                return;
            }
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ZStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                QPainter *painter, const QWidget *widget) const
{
    switch (control) {
    case CC_ComboBox: {
        const bool bFocus = option->state & (State_HasFocus | State_On);
        drawBox(painter, option->rect, 3, Qt::white, bFocus ? Accent : ControlBorder);
        const QRect arrow = proxy()->subControlRect(control, option, SC_ComboBoxArrow, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(Separator, 1));
        const qreal x = arrow.left() - 0.5;
        painter->drawLine(QPointF(x, arrow.top()), QPointF(x, arrow.bottom() + 1));
        const QPointF centre = QRectF(arrow).center();
        const QPolygonF triangle{{centre.x() - 4.5, centre.y() - 2.5},
                                 {centre.x() + 4.5, centre.y() - 2.5},
                                 {centre.x(), centre.y() + 2.5}};
        painter->setPen(Qt::NoPen);
        painter->setBrush(ArrowInk);
        painter->drawPolygon(triangle);
        painter->restore();
        return;
    }
    case CC_GroupBox: {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (!box)
            break;
        const QRect label = proxy()->subControlRect(control, option, SC_GroupBoxLabel, widget);
        const QRect frame = proxy()->subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->save();
        // The frame line stops short of the title.
        painter->setClipRegion(QRegion(option->rect).subtracted(label));
        drawBox(painter, frame, 4, QColor(), QuietBorder);
        painter->setClipping(false);
        painter->setPen(TitleInk);
        painter->drawText(label.adjusted(GroupTitlePadding, 0, -GroupTitlePadding, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->text);
        painter->restore();
        return;
    }
    case CC_ToolButton: {
        const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        if (!button)
            break;
        const bool bAction = roleOf(widget) == Role::Action;
        const bool bPressed = option->state & (State_Sunken | State_On);
        const bool bHover = (option->state & State_MouseOver) && (option->state & State_Enabled);
        const QColor fill = bAction ? (bPressed ? AccentPressed : bHover ? AccentHover : Accent)
                                    : (bPressed ? ButtonPressed : bHover ? ButtonHover : ButtonFace);
        drawBox(painter, option->rect, 5, fill, bAction ? AccentPressed : ControlBorder);
        QStyleOptionToolButton label = *button;
        label.state &= ~(State_Sunken | State_On); // the text does not move when pressed
        setColour(label.palette, QPalette::ButtonText, bAction ? QColor(Qt::white) : Ink);
        proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
        return;
    }
    case CC_ScrollBar: {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (!bar)
            break;
        painter->fillRect(option->rect, Track);
        const QRect handle = proxy()->subControlRect(control, option, SC_ScrollBarSlider, widget);
        const bool bActive = (bar->activeSubControls & SC_ScrollBarSlider)
                             && (bar->state & (State_MouseOver | State_Sunken));
        drawBox(painter, handle.adjusted(2, 2, -2, -2), 4, bActive ? HandleHover : Handle, QColor());
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
