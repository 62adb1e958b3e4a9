// The speed button and the unit selector; the selector places its drop-down list in the
// scaled content's own coordinates.
#include "ZWidgets.h"
#include "ZAccess.h"

#include <QAbstractItemView>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

ZSpeedButton::ZSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

ZComboBox::ZComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

bool ZComboBox::listBuilt() const
{
    return findChild<QAbstractItemView *>() != nullptr;
}

void ZComboBox::changeEvent(QEvent *event)
{
    const bool bStyle = event->type() == QEvent::StyleChange;
    const bool bFont = event->type() == QEvent::FontChange;
    if ((bStyle || bFont) && !listBuilt()) {
        bStyleChangeHeld |= bStyle;
        bFontChangeHeld |= bFont;
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void ZComboBox::replayHeldChanges()
{
    if (!bStyleChangeHeld && !bFontChangeHeld)
        return;
    view(); // builds the list
    if (bStyleChangeHeld) {
        QEvent styleChange(QEvent::StyleChange);
        QComboBox::changeEvent(&styleChange);
    }
    if (bFontChangeHeld) {
        QEvent fontChange(QEvent::FontChange);
        QComboBox::changeEvent(&fontChange);
    }
    bStyleChangeHeld = bFontChangeHeld = false;
}

void ZComboBox::showPopup()
{
    replayHeldChanges();
    FollowListState(this);
    QComboBox::showPopup();

    // Qt embeds the list in its own proxy, a child of the content's proxy, but places it
    // from unscaled global coordinates. Place it again in content coordinates.
    QWidget *content = window();
    QGraphicsProxyWidget *host = content->graphicsProxyWidget();
    QGraphicsProxyWidget *list = view()->window()->graphicsProxyWidget();
    if (!host || !list || !host->scene() || host->scene()->views().isEmpty())
        return;

    const QGraphicsView *graphicsView = host->scene()->views().constFirst();
    const QRectF visible =
        host->mapFromScene(graphicsView->mapToScene(graphicsView->viewport()->rect()))
            .boundingRect();
    const QRectF selector(QPointF(mapTo(content, QPoint(0, 0))), QSizeF(size()));
    QSizeF listSize = list->size();

    const qreal roomBelow = visible.bottom() - selector.bottom();
    const qreal roomAbove = selector.top() - visible.top();
    qreal y = selector.bottom();
    if (listSize.height() > roomBelow) {
        if (listSize.height() <= roomAbove) {
            y = selector.top() - listSize.height();
        } else if (roomAbove > roomBelow) {
            listSize.setHeight(roomAbove);
            y = visible.top();
        } else {
            listSize.setHeight(qMax(roomBelow, qreal(0)));
        }
    }
    const qreal x = qMax(visible.left(), qMin(selector.left(), visible.right() - listSize.width()));
    list->setGeometry(QRectF(QPointF(x, y), listSize));
}

void ZComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Inside a proxy the focus would otherwise stay with the closed list.
    if (QWidget *origin = FocusAfterPopup.data()) {
        FocusAfterPopup.clear();
        origin->setFocus(Qt::PopupFocusReason);
    } else {
        setFocus(Qt::PopupFocusReason);
    }
}

void ZComboBox::showPopupFrom(QWidget *origin)
{
    setFocus(Qt::ShortcutFocusReason);
    FocusAfterPopup = origin;
    showPopup();
}
