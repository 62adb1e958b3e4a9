// The two widget kinds the window needs beyond Qt's own: a speed button, which acts on
// a pointer click and never takes the keyboard focus, and the unit selector.
#pragma once

#include <QComboBox>
#include <QToolButton>

class ZSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ZSpeedButton(QWidget *parent = nullptr);
};

class ZComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZComboBox(QWidget *parent = nullptr);
};
