// The accessible interfaces of a window drawn through a ZScaleView, installed as one factory.
// The content widget sits in a graphics proxy, which makes it a hidden top-level window of
// its own: Qt would list it beside the real window and give its controls their unscaled
// geometry. Here the content is the view's only child, the view the window's, and every
// control of the content reports the rectangle it is drawn in.
#include "ZAccess.h"
#include "ZAccessControls.h"
#include "ZWidgets.h"

#include <QAbstractItemView>
#include <QAccessibleObject>
#include <QApplication>
#include <QGraphicsScene>
#include <QPointer>
#include <QWindow>

// The scale view that draws `widget`'s window, or null when it is not drawn by one.
ZScaleView *ScaleViewOf(const QWidget *widget)
{
    const QGraphicsProxyWidget *proxy = widget->window()->graphicsProxyWidget();
    // A drop-down list has a proxy of its own, a child of the content's proxy.
    while (proxy && !qobject_cast<const ZContentProxy *>(proxy))
        proxy = qobject_cast<const QGraphicsProxyWidget *>(proxy->parentWidget());
    if (!proxy || !proxy->scene())
        return nullptr;
    for (QGraphicsView *view : proxy->scene()->views())
        if (auto *scaleView = qobject_cast<ZScaleView *>(view))
            return scaleView;
    return nullptr;
}

// `local`, a rectangle in `widget`'s coordinates, in global coordinates as it is drawn.
QRect DrawnRect(const QWidget *widget, const QRect &local)
{
    const QWidget *top = widget->window();
    const QGraphicsProxyWidget *proxy = top->graphicsProxyWidget();
    ZScaleView *view = ScaleViewOf(widget);
    if (!proxy || !view)
        return local.translated(widget->mapToGlobal(QPoint(0, 0)));
    const QRectF inTop(QPointF(widget->mapTo(top, local.topLeft())), QSizeF(local.size()));
    const QTransform topToViewport = proxy->sceneTransform() * view->viewportTransform();
    return topToViewport.mapRect(inTop).toRect().translated(
        view->viewport()->mapToGlobal(QPoint(0, 0)));
}

namespace {

// A window, a scale view or a plain container. A view presents its content as its one child
// in place of its viewport; the content's parent is the view, not the application.
class ZContainerAccessible : public ZScaledAccessible
{
public:
    using ZScaledAccessible::ZScaledAccessible;

    QAccessibleInterface *parent() const override
    {
        ZScaleView *view = ScaleViewOf(widget());
        if (view && widget()->graphicsProxyWidget())
            return QAccessible::queryAccessibleInterface(view);
        return ZScaledAccessible::parent();
    }

    int childCount() const override
    {
        if (isView())
            return content() ? 1 : 0;
        return ZScaledAccessible::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        if (isView())
            return index == 0 && content() ? QAccessible::queryAccessibleInterface(content())
                                           : nullptr;
        return ZScaledAccessible::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (isView())
            return child && content() && child->object() == content() ? 0 : -1;
        return ZScaledAccessible::indexOfChild(child);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ZScaledAccessible::state();
        // The view holds Qt's focus on behalf of the control inside it: that control is the
        // one focused, so the view is not reported as well.
        if (isView() && content() && content()->focusWidget())
            s.focused = false;
        return s;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (!isView())
            return ZScaledAccessible::focusChild();
        QWidget *focused = content() ? content()->focusWidget() : nullptr;
        return focused && focused->hasFocus() ? QAccessible::queryAccessibleInterface(focused)
                                              : nullptr;
    }

private:
    bool isView() const { return qobject_cast<ZScaleView *>(widget()) != nullptr; }
    QWidget *content() const
    {
        const auto *view = qobject_cast<ZScaleView *>(widget());
        return view ? view->contentProxy()->widget() : nullptr;
    }
};

// The application's top-level objects are its windows, without the hidden windows of
// widgets drawn in a graphics proxy.
class ZApplicationAccessible : public QAccessibleApplication
{
public:
    int childCount() const override { return int(topLevels().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(topLevels().indexOf(child->object())) : -1;
    }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList objects = topLevels();
        return index >= 0 && index < objects.size()
                   ? QAccessible::queryAccessibleInterface(objects.at(index))
                   : nullptr;
    }

private:
    static QObjectList topLevels()
    {
        QObjectList objects;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop)
                continue;
            QAccessibleInterface *root = window->accessibleRoot();
            QObject *object = root ? root->object() : nullptr;
            const auto *widget = qobject_cast<QWidget *>(object);
            if (object && !(widget && widget->graphicsProxyWidget()))
                objects.append(object);
        }
        return objects;
    }
};

// The window that a scale view fills.
bool holdsScaleView(const QWidget *widget)
{
    return widget->isWindow() &&
           widget->findChild<ZScaleView *>(QString(), Qt::FindDirectChildrenOnly);
}

QAccessibleInterface *accessibleFactory(const QString &, QObject *object)
{
    if (object && object == QCoreApplication::instance())
        return new ZApplicationAccessible;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (combo && (qobject_cast<ZComboBox *>(combo) || ScaleViewOf(combo)))
        return NewSelectorAccessible(combo);
    if (holdsScaleView(widget))
        return new ZContainerAccessible(widget, QAccessible::Window);
    if (qobject_cast<ZScaleView *>(widget))
        return new ZContainerAccessible(widget, QAccessible::Client);
    if (!ScaleViewOf(widget))
        return nullptr;
    if (QAccessibleInterface *control = NewControlAccessible(widget))
        return control;
    if (widget->metaObject() == &QWidget::staticMetaObject)
        return new ZContainerAccessible(widget, QAccessible::Client);
    return nullptr;
}

// When a scale view takes the focus (the window activated again), Qt announces the view
// last; the control focused inside it is announced after that, as the focus it is.
void announceFocusInside(QWidget *, QWidget *now)
{
    auto *view = qobject_cast<ZScaleView *>(now);
    if (!view || !QAccessible::isActive())
        return;
    QMetaObject::invokeMethod(
        view,
        [view] {
            QWidget *content = view->contentProxy()->widget();
            QWidget *focused = content ? content->focusWidget() : nullptr;
            if (!view->hasFocus() || !focused || !focused->hasFocus())
                return;
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        },
        Qt::QueuedConnection);
}

// Sends the selector's expanded and collapsed state changes as its list shows and hides.
class ZListStateFollower : public QObject
{
public:
    static constexpr const char *ObjectName = "zListStateFollower";

    ZListStateFollower(QComboBox *combo, QWidget *list) : QObject(combo), Combo(combo), List(list)
    {
        setObjectName(QLatin1String(ObjectName));
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == List && (event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            Combo) {
            QAccessible::State changed;
            changed.expanded = true;
            changed.collapsed = true;
            QAccessibleStateChangeEvent stateChange(Combo, changed);
            QAccessible::updateAccessibility(&stateChange);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QComboBox> Combo;
    QPointer<QWidget> List;
};

} // namespace

void InstallAccessibility()
{
    static const bool bInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        // An application interface that Qt made already is dropped: the next request for
        // it comes to the factory.
        QAccessibleInterface *app =
            QAccessible::queryAccessibleInterface(QCoreApplication::instance());
        if (app && !dynamic_cast<ZApplicationAccessible *>(app))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(app));
        QObject::connect(qApp, &QApplication::focusChanged, qApp, announceFocusInside);
        return true;
    }();
    Q_UNUSED(bInstalled);
}

void RenewAccessibleInterfaces(QWidget *window)
{
    QList<QWidget *> widgets{window};
    widgets += window->findChildren<QWidget *>();
    for (ZScaleView *view : window->findChildren<ZScaleView *>()) {
        if (QWidget *content = view->contentProxy()->widget()) {
            widgets += content;
            widgets += content->findChildren<QWidget *>();
        }
    }
    for (QWidget *widget : widgets)
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

void FollowListState(QComboBox *combo)
{
    QWidget *list = combo->view()->window();
    if (list == combo->window() ||
        combo->findChild<QObject *>(QLatin1String(ZListStateFollower::ObjectName),
                                    Qt::FindDirectChildrenOnly))
        return;
    new ZListStateFollower(combo, list);
}
