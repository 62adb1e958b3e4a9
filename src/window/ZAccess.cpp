// The accessible interfaces of a window drawn through a ZScaleView, installed as one factory.
// The content widget sits in a graphics proxy, which makes it a hidden top-level window of
// its own: Qt would list it beside the real window and give its controls their unscaled
// geometry. Here the content is the view's only child, the view the window's, and every
// control of the content reports the rectangle it is drawn in.
#include "ZAccess.h"
#include "ZWidgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QWindow>

namespace {

// The scale view that draws `widget`'s window, or null when it is not drawn by one.
ZScaleView *scaleViewOf(const QWidget *widget)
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
QRect drawnRect(const QWidget *widget, const QRect &local)
{
    const QWidget *top = widget->window();
    const QGraphicsProxyWidget *proxy = top->graphicsProxyWidget();
    ZScaleView *view = scaleViewOf(widget);
    if (!proxy || !view)
        return local.translated(widget->mapToGlobal(QPoint(0, 0)));
    const QRectF inTop(QPointF(widget->mapTo(top, local.topLeft())), QSizeF(local.size()));
    const QTransform topToViewport = proxy->sceneTransform() * view->viewportTransform();
    return topToViewport.mapRect(inTop).toRect().translated(
        view->viewport()->mapToGlobal(QPoint(0, 0)));
}

// A control of scaled content: its rectangle as drawn, its window the one that shows it.
class ZScaledAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override
    {
        if (!widget()->isVisible())
            return QRect();
        return drawnRect(widget(), widget()->rect());
    }

    QWindow *window() const override
    {
        if (ZScaleView *view = scaleViewOf(widget()))
            return view->window()->windowHandle();
        return QAccessibleWidget::window();
    }
};

// A line edit with its text for reading and editing. Edits made through it behave like
// typing: they go through the edit's undo and signal textEdited.
class ZLineEditAccessible : public ZScaledAccessible,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit ZLineEditAccessible(QLineEdit *edit)
        : ZScaledAccessible(edit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return ZScaledAccessible::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return ZScaledAccessible::text(t);
    }

    void setText(QAccessible::Text t, const QString &sText) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), sText);
        else
            ZScaledAccessible::setText(t, sText);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ZScaledAccessible::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    void selection(int iSelection, int *start, int *end) const override
    {
        *start = *end = 0;
        if (iSelection == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int iSelection) override
    {
        if (iSelection == 0)
            edit()->deselect();
    }
    void setSelection(int iSelection, int start, int end) override
    {
        if (iSelection == 0)
            edit()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString text(int start, int end) const override
    {
        const QString sText = edit()->text();
        start = qBound(0, start, int(sText.size()));
        end = end < 0 ? int(sText.size()) : qBound(start, end, int(sText.size()));
        return sText.mid(start, end - start);
    }

    // One line: a line or paragraph is the whole text, including its last character.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary ||
            boundary == QAccessible::NoBoundary) {
            *start = 0;
            *end = characterCount();
            return edit()->text();
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }

    int characterCount() const override { return int(edit()->text().size()); }

    // Where a character is drawn, taking the text as shown from its start.
    QRect characterRect(int offset) const override
    {
        const QString sText = edit()->text();
        if (offset < 0 || offset >= sText.size())
            return QRect();
        const QFontMetrics metrics(edit()->font());
        const QRect area = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const int x = area.left() + 2 + metrics.horizontalAdvance(sText.left(offset));
        const int iTop = area.top() + (area.height() - metrics.height()) / 2;
        const QRect local(x, iTop, metrics.horizontalAdvance(sText.at(offset)), metrics.height());
        return drawnRect(edit(), local);
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }

    void scrollToSubstring(int start, int end) override
    {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }

    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return QString();
    }

    void deleteText(int start, int end) override
    {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString &sText) override
    {
        edit()->setCursorPosition(offset);
        edit()->insert(sText);
    }
    void replaceText(int start, int end, const QString &sText) override
    {
        edit()->setSelection(start, end - start);
        edit()->insert(sText);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
};

// A push or radio button: pressing (or toggling) it is its action, with the button's
// shortcut as that action's key binding.
class ZButtonAccessible : public ZScaledAccessible
{
public:
    explicit ZButtonAccessible(QAbstractButton *button)
        : ZScaledAccessible(button, qobject_cast<QRadioButton *>(button) ? QAccessible::RadioButton
                                                                         : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        if (t == QAccessible::Accelerator)
            return button()->shortcut().toString(QKeySequence::NativeText);
        return ZScaledAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ZScaledAccessible::state();
        s.pressed = button()->isDown();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << ownAction();
        return names + ZScaledAccessible::actionNames();
    }

    void doAction(const QString &sAction) override
    {
        if (sAction != ownAction() || !button()->isEnabled())
            return ZScaledAccessible::doAction(sAction);
        if (button()->focusPolicy() & Qt::TabFocus)
            button()->setFocus(Qt::OtherFocusReason);
        button()->click();
    }

    QStringList keyBindingsForAction(const QString &sAction) const override
    {
        if (sAction == ownAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString()};
        return ZScaledAccessible::keyBindingsForAction(sAction);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    QString ownAction() const
    {
        return role() == QAccessible::RadioButton ? toggleAction() : pressAction();
    }
};

class ZGroupBoxAccessible : public ZScaledAccessible
{
public:
    explicit ZGroupBoxAccessible(QGroupBox *box) : ZScaledAccessible(box, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *box = static_cast<QGroupBox *>(widget());
        if (t == QAccessible::Name && box->accessibleName().isEmpty())
            return box->title().remove(QLatin1Char('&'));
        return ZScaledAccessible::text(t);
    }
};

// A unit selector. On Linux Qt names a drop-down list after its current item (and expects a
// label to name it), so the selector's own accessible name would never be announced; here
// the name is the accessible name and the current item is the value.
class ZComboBoxAccessible : public ZScaledAccessible
{
public:
    explicit ZComboBoxAccessible(QComboBox *combo) : ZScaledAccessible(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return ZScaledAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ZScaledAccessible::state();
        s.expandable = true;
        s.expanded = listShown();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + ZScaledAccessible::actionNames();
    }

    void doAction(const QString &sAction) override
    {
        if (sAction != showMenuAction())
            return ZScaledAccessible::doAction(sAction);
        if (listShown())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
    // Without building the list, which the selector holds back until it is first opened.
    bool listShown() const
    {
        const auto *list = combo()->findChild<QAbstractItemView *>();
        return list && list->isVisible();
    }
};

// A window, a scale view or a plain container. A view presents its content as its one child
// in place of its viewport; the content's parent is the view, not the application.
class ZContainerAccessible : public ZScaledAccessible
{
public:
    using ZScaledAccessible::ZScaledAccessible;

    QAccessibleInterface *parent() const override
    {
        ZScaleView *view = scaleViewOf(widget());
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
    if (combo && (qobject_cast<ZComboBox *>(combo) || scaleViewOf(combo)))
        return new ZComboBoxAccessible(combo);
    if (holdsScaleView(widget))
        return new ZContainerAccessible(widget, QAccessible::Window);
    if (qobject_cast<ZScaleView *>(widget))
        return new ZContainerAccessible(widget, QAccessible::Client);
    if (!scaleViewOf(widget))
        return nullptr;
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return new ZLineEditAccessible(edit);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return new ZButtonAccessible(button);
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return new ZGroupBoxAccessible(box);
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
    static constexpr const char *sName = "zListStateFollower";

    ZListStateFollower(QComboBox *combo, QWidget *list) : QObject(combo), combo(combo), list(list)
    {
        setObjectName(QLatin1String(sName));
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == list && (event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            combo) {
            QAccessible::State changed;
            changed.expanded = true;
            changed.collapsed = true;
            QAccessibleStateChangeEvent stateChange(combo, changed);
            QAccessible::updateAccessibility(&stateChange);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QComboBox> combo;
    QPointer<QWidget> list;
};

} // namespace

void installAccessibility()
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

void renewAccessibleInterfaces(QWidget *window)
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

void followListState(QComboBox *combo)
{
    QWidget *list = combo->view()->window();
    if (list == combo->window() ||
        combo->findChild<QObject *>(QLatin1String(ZListStateFollower::sName),
                                    Qt::FindDirectChildrenOnly))
        return;
    new ZListStateFollower(combo, list);
}
