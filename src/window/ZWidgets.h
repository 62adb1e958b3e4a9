// The widget kinds the window needs beyond Qt's own: a speed button, which acts on a
// pointer click and never takes the keyboard focus; the unit selector, whose drop-down
// list works inside scaled content; the fit that keeps a line edit's whole text in view;
// and the view that draws the window's content at a scale factor, with Tab walking an
// explicit list of tab stops.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QList>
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
    QPointer<QWidget> focusAfterPopup;
};

class QLineEdit;

// Keeps the whole text of a line edit in view, whoever sets it. A text wider than the edit
// at its design font is shown in the same family and weight at the largest pixel size at
// which it fits, down to FloorShare of the design size; a text that does not fit even
// there is shown at that size elided in the middle with "…", whole in the tooltip, while
// the edit has no focus (with the focus it shows the text itself, to be read and edited).
// An empty text, or one that fits, is shown at the design font. The edit's text() always
// stays the whole text. Fit is judged as QLineEdit lays its text out: the style's contents
// rectangle less the text margins and the 2-px margin on either side, in the edit's own
// units, so it holds at any scale the content is drawn at. The edit must be aligned left
// and centred vertically.
class ZTextFit : public QObject
{
    Q_OBJECT

public:
    static constexpr double FloorShare = 0.6;

    // Fits `edit` from now on; its current font is the design font. Owned by the edit.
    static ZTextFit *attach(QLineEdit *edit);
    // The text as `edit` shows it: its text, or the elided text while that is drawn.
    static QString shownText(const QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ZTextFit(QLineEdit *edit);
    void fit();
    void applyFont(const QFont &font);
    bool showsElided() const;
    void paintElided();

    QLineEdit *edit;
    QFont designFont;
    QString sElided;
    bool bOwnTooltip = false;
    bool bSettingFont = false;
};

// Embeds the content widget in the scene. Tab and Shift+Tab move through the tab stops in
// the order given and wrap around at both ends; from a widget that is not a tab stop they
// go to the next (previous) tab stop in the content's focus chain.
class ZContentProxy : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

    void setTabStops(const QList<QWidget *> &stops);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    QList<QWidget *> tabStops;
};

// A frameless view without scrolling that shows one content widget with its top-left
// corner at the view's top-left corner. The content proxy's transform scales how large the
// content is drawn and where it takes the pointer; the content's own geometry never changes.
class ZScaleView : public QGraphicsView
{
    Q_OBJECT

public:
    // Takes ownership of content, which must have no parent.
    explicit ZScaleView(QWidget *content, QWidget *parent = nullptr);

    ZContentProxy *contentProxy() const { return proxy; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZContentProxy *proxy;
};
