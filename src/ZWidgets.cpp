/*
 * Constructors that set focus policy: none for the speed button, click only for the selector.
 */
#include "ZWidgets.h"

ZSpeedButton::ZSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

ZComboBox::ZComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}
