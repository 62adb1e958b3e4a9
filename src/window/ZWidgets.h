// The control kinds the window definition places beyond Qt's own: a speed button, which
// acts on a pointer click and never takes the keyboard focus, and the unit selector, whose
// drop-down list works inside scaled content.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QToolButton>

class ZSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ZSpeedButton(QWidget *parent = nullptr);
};

// A drop-down list. Inside scaled content its list opens directly below the selector (or
// above it when there is no room below) and stays inside the visible part of the view;
// the selector keeps the focus after the list closes, unless the list was opened from
// another control with showPopupFrom, which then gets the focus back.
class ZComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    // Opens the list for a keyboard user working in `origin`; closing it, by choosing a
    // unit or by Escape, returns the focus to `origin`.
    void showPopupFrom(QWidget *origin);

protected:
    void changeEvent(QEvent *event) override;

private:
    // QComboBox builds its whole drop-down list (a list view in a popup frame) on every
    // style or font change, even when the list has never been opened. Until the list is
    // needed these changes are held back and handed to QComboBox once it exists.
    bool listBuilt() const;
    void replayHeldChanges();
    bool bStyleChangeHeld = false;
    bool bFontChangeHeld = false;
    QPointer<QWidget> FocusAfterPopup;
};
