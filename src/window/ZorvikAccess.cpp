// What the window tells a screen reader and offers the keyboard: every control's accessible
// name and description, the row's unit in its names, the row's whole reading in its value
// edit's description after a run, the buttons' keys as their shortcuts, which assistive
// technology shows as the key bindings of their actions, and Alt+Down from a value edit.
#include "ZAccess.h"
#include "Zorvik.h"

#include "catalogue/Categories.h"

#include <QKeyEvent>
#include <QShortcut>

namespace {

void describe(QWidget *control, const QString &sName, const QString &sDescription)
{
    control->setAccessibleName(sName);
    control->setAccessibleDescription(sDescription);
}

} // namespace

void TForm2::setUpAccess()
{
    RenewAccessibleInterfaces(this);
    for (int iRow = 0; iRow < RowCount; ++iRow) {
        const UnitRow &row = Rows[iRow];
        const QString sRow = QStringLiteral("Row %1 ").arg(iRow + 1);
        row.cbx_unit->setAccessibleDescription(
            QStringLiteral("The unit of this row. From the row's value, Alt+Down opens the list."));
        describe(row.ed_abbrev, sRow + QStringLiteral("result symbol"),
                 QStringLiteral("The SI prefix and symbol of the result, or its power of ten "
                                "as e notation."));
        describe(row.ed_descripA, sRow + QStringLiteral("result in notation"),
                 QStringLiteral("The result's power of ten as 10^n, with the unit."));
        describe(row.ed_descripB, sRow + QStringLiteral("result in words"),
                 QStringLiteral("The result's power of ten in words, with the unit."));
        row.ed_value->installEventFilter(this);
        connect(row.cbx_unit, &QComboBox::currentIndexChanged, this,
                [this, iRow] { nameRow(iRow); });
        nameRow(iRow);
    }
    for (int k = 0; k < CategoryCount; ++k) {
        const QString sCaption = QLatin1String(Categories[k].caption);
        describe(CategoryButtons[k], sCaption,
                 QStringLiteral("Category: lists the units of %1 in every row.")
                     .arg(sCaption.toLower()));
    }
    describe(GroupBox1, GroupBox1->title(), QStringLiteral("The quantity category."));

    // The buttons take no focus; their shortcuts work wherever the focus is in the window.
    // Ctrl+Backspace stays with the edits, which delete a word with it. Ctrl+Enter, on the
    // keypad, converts as well.
    struct ButtonKeys
    {
        QToolButton *button;
        QKeySequence shortcut;
        QKeySequence other;
        QString sDescription;
    };
    const ButtonKeys buttons[] = {
        {SBn_Convert, QKeySequence(Qt::CTRL | Qt::Key_Return),
         QKeySequence(Qt::CTRL | Qt::Key_Enter),
         QStringLiteral("Converts the value of the first row that has one into every row's "
                        "unit.")},
        {SBn_Clear, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace), QKeySequence(),
         QStringLiteral("Empties every row's value and results.")},
    };
    for (const ButtonKeys &keys : buttons) {
        const QString sKey = keys.shortcut.toString(QKeySequence::NativeText);
        describe(keys.button, keys.button->text(),
                 keys.sDescription + QStringLiteral(" Shortcut: ") + sKey + QLatin1Char('.'));
        keys.button->setToolTip(QStringLiteral("%1 (%2)").arg(keys.button->text(), sKey));
        keys.button->setShortcut(keys.shortcut);
        // The shortcut's event comes here (see eventFilter).
        keys.button->installEventFilter(this);
        if (!keys.other.isEmpty()) {
            auto *shortcut = new QShortcut(keys.other, this);
            QToolButton *button = keys.button;
            connect(shortcut, &QShortcut::activated, button, [button] { button->click(); });
        }
    }
    describeRows();
}

void TForm2::nameRow(int iRow)
{
    const UnitRow &row = Rows[iRow];
    const QString sUnit = row.cbx_unit->currentText();
    const QString sRow = QStringLiteral("Row %1 ").arg(iRow + 1);
    const QString sValueName = sRow + QStringLiteral("value") +
                               (sUnit.isEmpty() ? QString() : QStringLiteral(", ") + sUnit);
    const QString sUnitName = sRow + QStringLiteral("unit") +
                              (sUnit.isEmpty() ? QString() : QStringLiteral(": ") + sUnit);
    if (row.ed_value->accessibleName() != sValueName)
        row.ed_value->setAccessibleName(sValueName);
    if (row.cbx_unit->accessibleName() != sUnitName)
        row.cbx_unit->setAccessibleName(sUnitName);
}

void TForm2::describeRows()
{
    const QString sHint =
        QStringLiteral("Type a value to convert. %1 converts it into every row's unit, %2 "
                       "clears all rows, Alt+Down chooses this row's unit.")
            .arg(SBn_Convert->shortcut().toString(QKeySequence::NativeText),
                 SBn_Clear->shortcut().toString(QKeySequence::NativeText));
    for (int iRow = 0; iRow < RowCount; ++iRow) {
        const UnitRow &row = Rows[iRow];
        const bool bResult =
            !sResultTexts[iRow].isEmpty() && row.ed_value->text() == sResultTexts[iRow];
        const QString sDescription = bResult ? sResultReadings[iRow] : sHint;
        if (row.ed_value->accessibleDescription() != sDescription)
            row.ed_value->setAccessibleDescription(sDescription);
    }
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    // A button's shortcut clicks it at once, as a click does, without the animated press.
    if (event->type() == QEvent::Shortcut && (watched == SBn_Convert || watched == SBn_Clear) &&
        !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            for (const UnitRow &row : Rows) {
                auto *selector = qobject_cast<ZComboBox *>(row.cbx_unit);
                if (row.ed_value == watched && selector) {
                    selector->showPopupFrom(row.ed_value);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
