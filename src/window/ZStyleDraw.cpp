// The drawing of Zorvik's look: line edit panels by variant, the buttons, the selectors'
// frame and arrow, the category group's frame and title, and the scroll bars of open lists.
#include "ZStyle.h"
#include "ZStyleParts.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleOption>

using namespace ZStyleParts;

namespace {

// A line of width 1 drawn on whole pixels: the rectangle's outline half a pixel inside.
QRectF outline(const QRect &rect)
{
    // Example: QRect(0,0,10,10) becomes x 0.5, width 9, so a 1-px pen centred on it covers pixel
    // columns 0 to 9 exactly rather than smearing across two columns at each edge.
    return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
}

// An invalid colour (a default QColor()) means no pen or no brush, so callers pass QColor() to
// draw only a fill or only an outline; the painter's state is saved and restored so the pen, brush
// and antialiasing do not leak into later drawing.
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

} // namespace

void ZStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    switch (element) {
    case PE_PanelLineEdit: {
        // Focus wins over the variant: a focused edit is white with a blue border whatever its
        // zrole; unfocused, only "value" is white with ValueBorder, and every other role,
        // including no zrole, gets the quiet field and border.
        const Role role = roleOf(widget);
        const bool bFocus = option->state & State_HasFocus;
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const QColor fill = bFocus || role == Role::Value ? QColor(Qt::white) : QuietField;
        const QColor border = bFocus ? Accent : role == Role::Value ? ValueBorder : QuietBorder;
        // An edit without a frame (lineWidth 0) gets a flat fill with no rounded border; if the
        // option is not a frame option, the bordered box is drawn.
        if (frame && frame->lineWidth <= 0)
            painter->fillRect(option->rect, fill);
        else
            drawBox(painter, option->rect, 3, fill, border);
        return;
    }
    // The panel already draws the border, so returning here keeps the base style from adding a
    // second frame.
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
        // Pressed or checked buttons take the darker ButtonFace, others the quiet field; focus
        // turns only the border blue.
        const bool bPressed = option->state & (State_Sunken | State_On);
        drawBox(painter, option->rect, 3, bPressed ? ButtonFace : QuietField,
                option->state & State_HasFocus ? Accent : ControlBorder);
        return;
    }
    case CE_RadioButtonLabel:
        if (option->state & State_HasFocus) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                // The option is copied, so the caller's palette is untouched; setColour leaves the
                // disabled colour as it was.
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
        // An open list (State_On) counts as focus, so the border stays blue while the list is
        // shown.
        const bool bFocus = option->state & (State_HasFocus | State_On);
        drawBox(painter, option->rect, 3, Qt::white, bFocus ? Accent : ControlBorder);
        // Asked through proxy() so that this style's own subControlRect gives the arrow area.
        const QRect arrow = proxy()->subControlRect(control, option, SC_ComboBoxArrow, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(Separator, 1));
        // Half a pixel left of the arrow area: with arrow.left() at 82 the line covers column 81,
        // and bottom() + 1 reaches the area's lower edge, since QRect::bottom() is one less than
        // top + height.
        const qreal x = arrow.left() - 0.5;
        painter->drawLine(QPointF(x, arrow.top()), QPointF(x, arrow.bottom() + 1));
        const QPointF centre = QRectF(arrow).center();
        // A downward triangle 9 px wide and 5 px tall, centred on the arrow area.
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
        // Any other option type falls back to the base style's drawing.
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
        // TextShowMnemonic underlines the letter marked with "&" instead of showing the ampersand.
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
        // Pressed wins over hover, and hover counts only on an enabled button; action buttons use
        // the blue family, all others the grey one.
        const QColor fill = bAction ? (bPressed ? AccentPressed
                                       : bHover ? AccentHover
                                                : Accent)
                                    : (bPressed ? ButtonPressed
                                       : bHover ? ButtonHover
                                                : ButtonFace);
        drawBox(painter, option->rect, 5, fill, bAction ? AccentPressed : ControlBorder);
        QStyleOptionToolButton label = *button;
        // The copy with Sunken and On cleared is what the label is drawn from, so pressing moves
        // only the fill.
        label.state &= ~(State_Sunken | State_On); // the text does not move when pressed
        setColour(label.palette, QPalette::ButtonText, bAction ? QColor(Qt::white) : Ink);
        proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
        return;
    }
    case CC_ScrollBar: {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (!bar)
            break;
        // Only the track and the handle are drawn; the handle is inset 2 px on each side and has
        // no border.
        painter->fillRect(option->rect, Track);
        const QRect handle = proxy()->subControlRect(control, option, SC_ScrollBarSlider, widget);
        // The handle darkens only while it is the active subcontrol and is hovered or pressed.
        const bool bActive = (bar->activeSubControls & SC_ScrollBarSlider) &&
                             (bar->state & (State_MouseOver | State_Sunken));
        drawBox(painter, handle.adjusted(2, 2, -2, -2), 4, bActive ? HandleHover : Handle,
                QColor());
        return;
    }
    default:
        break;
    }
    // Every control not handled above, or whose option did not match, is drawn by the base style.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
