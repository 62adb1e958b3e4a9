// The view that draws the window's content at a scale factor, with Tab walking an explicit
// list of tab stops.
#pragma once

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QList>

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
    QList<QWidget *> TabStops;
};

// A frameless view without scrolling that shows one content widget with its top-left
// corner at the view's top-left corner. The content Proxy's transform scales how large the
// content is drawn and where it takes the pointer; the content's own geometry never changes.
class ZScaleView : public QGraphicsView
{
    Q_OBJECT

public:
    // Takes ownership of content, which must have no parent.
    explicit ZScaleView(QWidget *content, QWidget *parent = nullptr);

    ZContentProxy *contentProxy() const { return Proxy; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZContentProxy *Proxy;
};
