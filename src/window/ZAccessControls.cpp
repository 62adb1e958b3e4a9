// The accessible interfaces of the controls in scaled content: line edits with their text
// for reading and editing, push and radio buttons with their action and key binding, the
// category group and the unit selectors.
#include "ZAccessControls.h"
#include "ZTextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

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

    // The text and editable-text views are this same object reached through its other base
    // classes, so each needs its own static cast to get the right pointer; any other interface
    // type is left to the base class.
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

    // Writing the value replaces the whole text, from 0 to characterCount(), through replaceText,
    // so it takes the same path as any other edit made through this interface.
    void setText(QAccessible::Text t, const QString &sText) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), sText);
        else
            ZScaledAccessible::setText(t, sText);
    }

    // Editable and read-only are always opposite, while selectable text stays set even for a
    // read-only edit, whose text can still be selected.
    QAccessible::State state() const override
    {
        QAccessible::State s = ZScaledAccessible::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // A line edit holds at most one selection, so only index 0 can report one; both ends are
    // zeroed first so a request for a missing selection returns 0 and 0.
    void selection(int iSelection, int *start, int *end) const override
    {
        *start = *end = 0;
        if (iSelection == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // A second selection cannot exist, so adding one replaces the current selection.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int iSelection) override
    {
        if (iSelection == 0)
            edit()->deselect();
    }
    // The edit takes a start and a length, so 2 to 5 becomes setSelection(2, 3).
    void setSelection(int iSelection, int start, int end) override
    {
        if (iSelection == 0)
            edit()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    // Both ends are clamped to the text, and a negative end means up to the end. For the
    // 5-character "metre", text(3, -1) gives "re", text(-2, 10) gives the whole word, and an end
    // below the start is raised to the start, giving an empty string.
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
        // Character, word and sentence boundaries are handled by the text interface's default
        // implementation.
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }

    int characterCount() const override { return int(edit()->text().size()); }

    // Where a character is drawn, taking the text as shown from its start.
    QRect characterRect(int offset) const override
    {
        // Offsets outside the text, including the one just past the last character, have no
        // rectangle.
        const QString sText = edit()->text();
        if (offset < 0 || offset >= sText.size())
            return QRect();
        const QFontMetrics metrics(edit()->font());
        const QRect area = ZTextFit::textRect(edit());
        // The left edge is the text area's left plus ZTextFit::TextMargin plus the width of every
        // character before the offset.
        const int x =
            area.left() + ZTextFit::TextMargin + metrics.horizontalAdvance(sText.left(offset));
        // The line is centred vertically: for an area 30 high at top 10 and a font 18 high, the
        // rectangle starts at 10 + 6 = 16.
        const int iTop = area.top() + (area.height() - metrics.height()) / 2;
        const QRect local(x, iTop, metrics.horizontalAdvance(sText.at(offset)), metrics.height());
        // Only the local rectangle is built here; DrawnRect turns it into global coordinates at
        // the scale the view draws it.
        return DrawnRect(edit(), local);
    }

    // Every character's drawn rectangle is tested in turn, so the point is in the same global,
    // scaled coordinates that characterRect returns; a point beside or between all characters
    // gives -1.
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }

    // Moving the cursor to the end first and then to the start makes the edit bring both ends into
    // view where they fit, and leaves the cursor at the start.
    void scrollToSubstring(int start, int end) override
    {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }

    // No text attributes are reported: the string is empty and the range collapses to the offset.
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return QString();
    }

    // The range is selected and then deleted, so one undoable edit removes it: 2 to 5 removes the
    // characters at 2, 3 and 4.
    void deleteText(int start, int end) override
    {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString &sText) override
    {
        // Placing the cursor also clears any selection, so insert adds the text at the offset
        // without replacing anything.
        edit()->setCursorPosition(offset);
        edit()->insert(sText);
    }
    void replaceText(int start, int end, const QString &sText) override
    {
        // insert replaces the selection just made; when start equals end, nothing is selected and
        // the text is only inserted at start.
        edit()->setSelection(start, end - start);
        edit()->insert(sText);
    }

private:
    // The static cast holds because the constructor only accepts a QLineEdit.
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
};

// A push or radio button: pressing (or toggling) it is its action, with the button's
// shortcut as that action's key binding.
class ZButtonAccessible : public ZScaledAccessible
{
public:
    // Every button that is not a QRadioButton, of whatever kind, gets the Button role; the role
    // chosen here also decides the button's action in ownAction.
    explicit ZButtonAccessible(QAbstractButton *button)
        : ZScaledAccessible(button, qobject_cast<QRadioButton *>(button) ? QAccessible::RadioButton
                                                                         : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Without an accessible name, the label is used with its mnemonic ampersands removed, so
        // "&Convert" reads as "Convert".
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        // The accelerator is given in the platform's native key names, while keyBindingsForAction
        // gives the portable form.
        if (t == QAccessible::Accelerator)
            return button()->shortcut().toString(QKeySequence::NativeText);
        return ZScaledAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ZScaledAccessible::state();
        // Pressed means held down right now; checkable and checked are changed only for buttons
        // that can be checked, and otherwise keep the base class's values.
        s.pressed = button()->isDown();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        return s;
    }

    // The button's own action is listed first, and only while the button is enabled; the base
    // class's actions follow.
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
        // Only a button that Tab can reach takes the focus first, as it would when used from the
        // keyboard; click() then emits the button's signals and toggles it if it is checkable.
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

// The group of controls under a titled frame, named by its title without ampersands unless an
// accessible name is set.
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
        // Only the value is the current item; the name is left to the base class, which gives the
        // accessible name.
        if (t == QAccessible::Value)
            return combo()->currentText();
        return ZScaledAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        // Expanded and collapsed are always opposite and always one of them set, matching the pair
        // of state changes sent as the list shows and hides.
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
        // The one action toggles the list: it hides an open list and opens a closed one.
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
        // Before the list is built there is no item view, so the selector reads as collapsed.
        const auto *list = combo()->findChild<QAbstractItemView *>();
        return list && list->isVisible();
    }
};

} // namespace

// The kinds are tried in turn, and a widget of none of them gets null, which leaves the factory to
// decide whether to treat it as a plain container.
QAccessibleInterface *NewControlAccessible(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return new ZLineEditAccessible(edit);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return new ZButtonAccessible(button);
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return new ZGroupBoxAccessible(box);
    return nullptr;
}

QAccessibleInterface *NewSelectorAccessible(QComboBox *combo)
{
    return new ZComboBoxAccessible(combo);
}
