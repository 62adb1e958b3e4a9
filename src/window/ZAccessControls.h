// Shared by the accessibility layer's files (ZAccess.cpp, ZAccessControls.cpp): where a
// control of content drawn by a ZScaleView is drawn, the base interface that reports it,
// and the interfaces of the control kinds.
#pragma once

#include "ZScaleView.h"

#include <QAccessibleWidget>

class QComboBox;

// The scale view that draws `widget`'s window, or null when it is not drawn by one.
ZScaleView *ScaleViewOf(const QWidget *widget);

// `local`, a rectangle in `widget`'s coordinates, in global coordinates as it is drawn.
QRect DrawnRect(const QWidget *widget, const QRect &local);

// A control of scaled content: its rectangle as drawn, its window the one that shows it.
class ZScaledAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override
    {
        if (!widget()->isVisible())
            return QRect();
        return DrawnRect(widget(), widget()->rect());
    }

    QWindow *window() const override
    {
        if (ZScaleView *view = ScaleViewOf(widget()))
            return view->window()->windowHandle();
        return QAccessibleWidget::window();
    }
};

// The interface of a line edit, push or radio button or group box in scaled content; null
// for other kinds. Owned by Qt's accessibility cache, like every factory's result.
QAccessibleInterface *NewControlAccessible(QWidget *widget);
// The interface of a unit selector: its name as the name, its current item as the value.
QAccessibleInterface *NewSelectorAccessible(QComboBox *combo);
