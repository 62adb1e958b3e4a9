// What the style's geometry and palette (ZStyle.cpp) and its drawing (ZStyleDraw.cpp)
// share: the colours named by what they show, the measures, and a widget's variant.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ZStyleParts {

// The colours, named by what they show.
inline const QColor Surface(0xe8ecf1);     // window and view background
inline const QColor Ink(0x1c2733);         // ordinary text
inline const QColor QuietField(0xf7f9fb);  // wording fields and buttons of message boxes
inline const QColor QuietBorder(0xb9c3cf); // wording fields and the category group
inline const QColor QuietInk(0x34414f);    // the wording
inline const QColor ValueBorder(0x7b8a9c); // value fields and open lists
inline const QColor ValueInk(0x0d1620);    // values
inline const QColor AbbrevInk(0x1f4f8a);   // abbreviations
inline const QColor Accent(0x2f6db5);      // focus, selection and the action button
inline const QColor AccentHover(0x3a7bc6);
inline const QColor AccentPressed(0x24599a);
inline const QColor ControlBorder(0x9aa7b6); // selectors and buttons
inline const QColor Separator(0xd3d9e1);     // between a selector's text and its arrow
inline const QColor ArrowInk(0x44546a);
inline const QColor TitleInk(0x2b3a4e);
inline const QColor ButtonFace(0xdde3ea);
inline const QColor ButtonHover(0xe6ebf1);
inline const QColor ButtonPressed(0xc9d2dc);
inline const QColor Track(0xeef1f5);
inline const QColor Handle(0xb4bfcc);
inline const QColor HandleHover(0x96a3b3);

inline constexpr int ArrowWidth = 18;       // a selector's drop-down area, inside its border
inline constexpr int GroupTitleInset = 6;   // the category group's title from its left edge
inline constexpr int GroupTitlePadding = 5; // space on either side of the title
inline constexpr int GroupFrameTop = 9;     // the group's frame line, through the title

enum class Role { None, Value, Abbrev, Descrip, Action };

inline Role roleOf(const QWidget *widget)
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

// Sets a colour for the active and inactive window; the disabled one keeps Fusion's.
inline void setColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

} // namespace ZStyleParts
