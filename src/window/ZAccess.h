// What assistive technology sees of a window whose content a ZScaleView draws scaled: one
// window object holding the view, the view holding the content, the content holding its
// controls, each control reporting the place and size it is drawn at. Qt alone would show
// the content as a second top-level object beside the window and give every control its
// unscaled geometry; the interfaces here replace Qt's for the window, the view, the content
// and the kinds of control the content holds (line edits, buttons, group boxes, selectors).
#pragma once

class QComboBox;
class QWidget;

// Installs the interfaces; once per process, before or after the application's own
// interface was first asked for.
void InstallAccessibility();

// Drops the interfaces made for `window` and its widgets while they were built, before its
// content was placed in its scale view (setting up a widget can make its interface), so
// that each is made again by the factory for where it is now drawn. Call once the content
// is in place.
void RenewAccessibleInterfaces(QWidget *window);

// Makes the selector announce its list opening and closing (the expanded and collapsed
// states); call once the list exists.
void FollowListState(QComboBox *combo);
