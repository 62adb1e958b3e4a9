// The scale view and its content proxy: a scene exactly the size of the view, and Tab
// through the explicit tab stops.
#include "ZScaleView.h"

#include <QGraphicsScene>
#include <QResizeEvent>

void ZContentProxy::setTabStops(const QList<QWidget *> &stops)
{
    TabStops = stops;
}

bool ZContentProxy::focusNextPrevChild(bool next)
{
    if (TabStops.isEmpty() || !widget())
        return QGraphicsProxyWidget::focusNextPrevChild(next);

    const qsizetype count = TabStops.size();
    QWidget *current = widget()->focusWidget();
    qsizetype to = TabStops.indexOf(current);
    if (to >= 0) {
        to = (to + (next ? 1 : count - 1)) % count;
    } else if (current) {
        QWidget *w = current;
        do
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        while (w != current && !TabStops.contains(w));
        to = TabStops.indexOf(w);
    }
    if (to < 0)
        to = next ? 0 : count - 1;
    TabStops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

ZScaleView::ZScaleView(QWidget *content, QWidget *parent)
    : QGraphicsView(parent), Proxy(new ZContentProxy)
{
    setFrameShape(QFrame::NoFrame);
    // The window's surface around and behind the content, not the white of an edit.
    viewport()->setBackgroundRole(QPalette::Window);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setScene(new QGraphicsScene(this));
    // The viewport has filled the content's background already, in the same colour: the
    // content filling it again would be a second pass over most of the window's pixels.
    content->setAttribute(Qt::WA_NoSystemBackground);
    Proxy->setWidget(content);
    scene()->addItem(Proxy);
}

void ZScaleView::resizeEvent(QResizeEvent *event)
{
    // The scene is exactly what the view shows, so the view never scrolls: content that
    // does not fit is cut off.
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(event->size())));
    QGraphicsView::resizeEvent(event);
}
