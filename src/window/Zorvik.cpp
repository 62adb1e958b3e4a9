// The window class TForm2: building it, wiring every event to its handler and the error
// policy around the handlers, the handlers themselves, and the load and save of a
// category's units and selections (Read_ZorvikFILE, SaveIndexes). The look is in
// ZorvikLook.cpp, what assistive technology is told in ZorvikAccess.cpp.
#include "Zorvik.h"
#include "ZAccess.h"
#include "ZStyle.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/SelectionNames.h"
#include "conversion/Conversion.h"
#include "runtime/ZError.h"
#include "wording/PowersOfTen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringListModel>

#include <vector>

TForm2 *Form2 = nullptr;
UnitTable Units;
QString sConversionINDEXES_FILEname;

Q_LOGGING_CATEGORY(lcStartup, "zorvik.startup", QtWarningMsg)

void StartupMark(const char *sStep)
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qCDebug(lcStartup, "%7.2f ms  %s", double(timer.nsecsElapsed()) / 1e6, sStep);
}

std::function<void(const QString &)> ErrorReport = [](const QString &sMessage) {
    // A message that quotes a huge line of a hand-edited file (a megabyte takes the box
    // over ten seconds to lay out) is shown without its middle.
    constexpr qsizetype MaxShown = 8000;
    const QString sShown = sMessage.size() <= MaxShown
                               ? sMessage
                               : sMessage.left(MaxShown / 2) + QStringLiteral(" \u2026 ") +
                                     sMessage.right(MaxShown / 2);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zorvik"), sShown, QMessageBox::Ok,
                    Form2);
    // The message quotes file text, which must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
};

namespace {

using Handler = void (TForm2::*)(QObject *);

constexpr std::array<Handler, 13> RowHandlers{
    &TForm2::cbx_unit01Change, &TForm2::cbx_unit02Change, &TForm2::cbx_unit03Change,
    &TForm2::cbx_unit04Change, &TForm2::cbx_unit05Change, &TForm2::cbx_unit06Change,
    &TForm2::cbx_unit07Change, &TForm2::cbx_unit08Change, &TForm2::cbx_unit09Change,
    &TForm2::cbx_unit10Change, &TForm2::cbx_unit11Change, &TForm2::cbx_unit12Change,
    &TForm2::cbx_unit13Change,
};

// In category table order.
constexpr std::array<Handler, CategoryCount> CategoryHandlers{
    &TForm2::rb_DistanceChange,     &TForm2::rb_TimeChange,  &TForm2::rb_VelocityChange,
    &TForm2::rb_AccelerationChange, &TForm2::rb_MassChange,  &TForm2::rb_EnergyChange,
    &TForm2::rb_ForceChange,        &TForm2::rb_AreaChange,  &TForm2::rb_VolumeChange,
    &TForm2::rb_DensityChange,      &TForm2::rb_PowerChange, &TForm2::rb_PressureChange,
};

// Empties a row's four edits in the order value, abbreviation, description A, B.
void emptyEdits(const TForm2::UnitRow &row)
{
    row.ed_value->setText(QString());
    row.ed_abbrev->setText(QString());
    row.ed_descripA->setText(QString());
    row.ed_descripB->setText(QString());
}

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    Form2 = this;
    try {
        // Before any control exists, so that each is built in the program's style and
        // presented to assistive technology as drawn.
        StyleBook1 = ZStyle::install();
        InstallAccessibility();
        setupUi(this);
        StartupMark("controls built");
        setUpLook();
        StartupMark("look set up");
        Rows = {{
            {cbx_unit01, ed_value01, ed_abbrev01, ed_descripA01, ed_descripB01},
            {cbx_unit02, ed_value02, ed_abbrev02, ed_descripA02, ed_descripB02},
            {cbx_unit03, ed_value03, ed_abbrev03, ed_descripA03, ed_descripB03},
            {cbx_unit04, ed_value04, ed_abbrev04, ed_descripA04, ed_descripB04},
            {cbx_unit05, ed_value05, ed_abbrev05, ed_descripA05, ed_descripB05},
            {cbx_unit06, ed_value06, ed_abbrev06, ed_descripA06, ed_descripB06},
            {cbx_unit07, ed_value07, ed_abbrev07, ed_descripA07, ed_descripB07},
            {cbx_unit08, ed_value08, ed_abbrev08, ed_descripA08, ed_descripB08},
            {cbx_unit09, ed_value09, ed_abbrev09, ed_descripA09, ed_descripB09},
            {cbx_unit10, ed_value10, ed_abbrev10, ed_descripA10, ed_descripB10},
            {cbx_unit11, ed_value11, ed_abbrev11, ed_descripA11, ed_descripB11},
            {cbx_unit12, ed_value12, ed_abbrev12, ed_descripA12, ed_descripB12},
            {cbx_unit13, ed_value13, ed_abbrev13, ed_descripA13, ed_descripB13},
        }};
        CategoryButtons = {rb_Distance, rb_Time,    rb_Velocity, rb_Acceleration,
                           rb_Mass,     rb_Energy,  rb_Force,    rb_Area,
                           rb_Volume,   rb_Density, rb_Power,    rb_Pressure};
        UnitNames = new QStringListModel(this);
        for (const UnitRow &row : Rows)
            row.cbx_unit->setModel(UnitNames);
        wireHandlers();
        setUpAccess();
        FormCreate(this);
        StartupMark("start-up category loaded");
        FormResize(this);
    } catch (...) {
        Form2 = nullptr;
        throw;
    }
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::wireHandlers()
{
    connect(SBn_Convert, &QToolButton::clicked, this,
            [this] { runHandler([this] { SBn_ConvertClick(SBn_Convert); }); });
    connect(SBn_Clear, &QToolButton::clicked, this,
            [this] { runHandler([this] { SBn_ClearClick(SBn_Clear); }); });
    for (int row = 0; row < 13; ++row) {
        // A value the user edits is an input again, whatever it reads.
        connect(Rows[row].ed_value, &QLineEdit::textEdited, this, [this, row] {
            sResultTexts[row].clear();
            describeRows();
        });
        QComboBox *selector = Rows[row].cbx_unit;
        const Handler handler = RowHandlers[row];
        connect(selector, &QComboBox::currentIndexChanged, this, [this, selector, handler] {
            runHandler([this, selector, handler] { (this->*handler)(selector); });
        });
    }
    for (int k = 0; k < CategoryCount; ++k) {
        QRadioButton *button = CategoryButtons[k];
        const Handler handler = CategoryHandlers[k];
        // Both the button that lost its check and the one that gained it run the switch. A
        // notification whose state no longer holds (the button that gained the check, after
        // the switch of the one that lost it failed and checked it again) runs nothing.
        connect(button, &QRadioButton::toggled, this, [this, button, handler](bool bChecked) {
            if (!bRecheckingShown && button->isChecked() == bChecked)
                runHandler([this, button, handler] { (this->*handler)(button); });
        });
    }
}

bool TForm2::runHandler(const std::function<void()> &handler)
{
    if (bErrorPending)
        return false;
    QString sMessage;
    try {
        handler();
        return true;
    } catch (const ZError &error) {
        sMessage = error.message();
    } catch (const std::exception &error) {
        sMessage = QString::fromLocal8Bit(error.what());
    }
    bErrorPending = true;
    QMetaObject::invokeMethod(
        this,
        [this, sMessage] {
            bErrorPending = false;
            ErrorReport(WithFullStop(sMessage));
        },
        Qt::QueuedConnection);
    return false;
}

void TForm2::closeEvent(QCloseEvent *event)
{
    if (runHandler([this] { FormClose(this); }))
        event->accept();
    else
        event->ignore();
}

void TForm2::FormCreate(QObject *)
{
    // Number texts use "." whatever the locale (runtime/NumberText), so there is no
    // separator to set here.
    Read_ZorvikFILE();
}

void TForm2::FormClose(QObject *)
{
    SaveIndexes();
}

void TForm2::SBn_ConvertClick(QObject *)
{
    ConversionInput rows;
    for (int row = 0; row < RowCount; ++row) {
        const QComboBox *selector = Rows[row].cbx_unit;
        const QString sValue = Rows[row].ed_value->text();
        rows[row] = {sValue, selector->currentIndex(), selector->count(), selector->currentText(),
                     !sResultTexts[row].isEmpty() && sValue == sResultTexts[row]};
    }
    const std::optional<ConversionValues> values = RunConversion(Units, rows, LastEntry);
    if (!values)
        return;
    const std::array<RowFields, RowCount> fields = PresentRows(Units, rows, *values);
    for (int row = 0; row < RowCount; ++row) {
        const RowFields &f = fields[row];
        const UnitRow &r = Rows[row];
        // setText leaves the cursor at the end, which scrolls a long text to its end; every
        // field shows the start of its text.
        for (const auto &[edit, sText] :
             {std::pair{r.ed_value, &f.sValue}, std::pair{r.ed_abbrev, &f.sAbbrev},
              std::pair{r.ed_descripA, &f.sDescripA}, std::pair{r.ed_descripB, &f.sDescripB}}) {
            edit->setText(*sText);
            edit->setCursorPosition(0);
        }
        sResultTexts[row] = f.sValue;
        sResultReadings[row] = f.sReading;
    }
    LastEntry = values->entry;
    describeRows();
}

void TForm2::forgetResults()
{
    sResultTexts = {};
    LastEntry.reset();
    describeRows();
}

void TForm2::PowersOfTen(double rNum, QString &sDecimal, QString &sPrefix, QString &sAbbrev,
                         QString &sCommonNam, QString &sMathNota, QString &sENota, bool &UsePlural)
{
    ::PowersOfTen(rNum, sDecimal, sPrefix, sAbbrev, sCommonNam, sMathNota, sENota, UsePlural);
}

void TForm2::SBn_ClearClick(QObject *)
{
    CLEARform();
    forgetResults();
}

void TForm2::Read_ZorvikFILE()
{
    // The buttons are tested in table order and the last checked one wins; with none
    // checked the empty name fails the open.
    const Category *category = nullptr;
    for (int k = 0; k < CategoryCount; ++k)
        if (CategoryButtons[k]->isChecked())
            category = &Categories[k];
    const QString sConversionFILEname =
        category ? QString::fromLatin1(category->catalogueFile) : QString();
    const QString sSelectionFILEname =
        category ? QString::fromLatin1(category->selectionFile) : QString();

    // Emptying the shared list takes every selector without a selection, each one's handler
    // running in row order as its index changes. The names read are listed in one step when
    // the load ends, also when it fails part-way.
    QStringList names;
    bool bEmptied = false;
    try {
        LoadCatalogue(
            sConversionFILEname, Units,
            [this, &bEmptied] {
                bEmptied = true;
                UnitNames->setStringList({});
            },
            [&names](const QString &sUnitName) { names.append(sUnitName); });
    } catch (...) {
        if (bEmptied)
            listUnits(names);
        throw;
    }
    listUnits(names);

    // The open of the empty name has thrown; were it ever to succeed, the restore of the
    // empty name fails the same way instead of reading a null category.
    Q_ASSERT(category);
    sConversionINDEXES_FILEname = sSelectionFILEname;
    const auto setIndex = [this](int iRow, int iIndex) {
        QComboBox *selector = Rows[iRow].cbx_unit;
        // An index beyond the loaded units (a shrunken catalogue, a hand-edited file)
        // is no selection, like a negative one.
        selector->setCurrentIndex(iIndex >= 0 && iIndex < selector->count() ? iIndex : -1);
    };
    // A saved row follows its unit by name when the catalogue has changed since the save.
    RestoreSelectionsByName(sConversionINDEXES_FILEname, QLatin1String(SelectionNamesFileName),
                            names, setIndex);
}

void TForm2::listUnits(const QStringList &names)
{
    // Qt selects the first item of a list that was empty; after a load the selectors hold
    // items but no selection until the restore sets them, and no handler runs for it.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(Rows.size());
    for (const UnitRow &row : Rows)
        blockers.emplace_back(row.cbx_unit);
    UnitNames->setStringList(names);
    for (const UnitRow &row : Rows)
        row.cbx_unit->setCurrentIndex(-1);
    for (int iRow = 0; iRow < RowCount; ++iRow)
        nameRow(iRow);
}

void TForm2::categorySwitch()
{
    try {
        SaveIndexes();
    } catch (...) {
        checkShownCategory();
        throw;
    }
    CLEARform();
    forgetResults();
    Read_ZorvikFILE();
}

void TForm2::checkShownCategory()
{
    // The save that failed wrote the selections of the category whose units are listed.
    for (int k = 0; k < CategoryCount; ++k) {
        if (sConversionINDEXES_FILEname != QLatin1String(Categories[k].selectionFile))
            continue;
        const QScopedValueRollback rechecking(bRecheckingShown, true);
        CategoryButtons[k]->setChecked(true);
    }
}

void TForm2::emptyRow(int iRow)
{
    emptyEdits(Rows[iRow]);
    sResultTexts[iRow].clear();
    describeRows();
}

// The category and row handlers, one line each: every category switches, every row empties.
// clang-format off
void TForm2::rb_MassChange(QObject *) { categorySwitch(); }
void TForm2::rb_DistanceChange(QObject *) { categorySwitch(); }
void TForm2::rb_TimeChange(QObject *) { categorySwitch(); }
void TForm2::rb_VelocityChange(QObject *) { categorySwitch(); }
void TForm2::rb_AreaChange(QObject *) { categorySwitch(); }
void TForm2::rb_VolumeChange(QObject *) { categorySwitch(); }
void TForm2::rb_AccelerationChange(QObject *) { categorySwitch(); }
void TForm2::rb_DensityChange(QObject *) { categorySwitch(); }
void TForm2::rb_ForceChange(QObject *) { categorySwitch(); }
void TForm2::rb_EnergyChange(QObject *) { categorySwitch(); }
void TForm2::rb_PowerChange(QObject *) { categorySwitch(); }
void TForm2::rb_PressureChange(QObject *) { categorySwitch(); }

void TForm2::cbx_unit01Change(QObject *) { emptyRow(0); }
void TForm2::cbx_unit02Change(QObject *) { emptyRow(1); }
void TForm2::cbx_unit03Change(QObject *) { emptyRow(2); }
void TForm2::cbx_unit04Change(QObject *) { emptyRow(3); }
void TForm2::cbx_unit05Change(QObject *) { emptyRow(4); }
void TForm2::cbx_unit06Change(QObject *) { emptyRow(5); }
void TForm2::cbx_unit07Change(QObject *) { emptyRow(6); }
void TForm2::cbx_unit08Change(QObject *) { emptyRow(7); }
void TForm2::cbx_unit09Change(QObject *) { emptyRow(8); }
void TForm2::cbx_unit10Change(QObject *) { emptyRow(9); }
void TForm2::cbx_unit11Change(QObject *) { emptyRow(10); }
void TForm2::cbx_unit12Change(QObject *) { emptyRow(11); }
void TForm2::cbx_unit13Change(QObject *) { emptyRow(12); }
// clang-format on

void CLEARform()
{
    for (const TForm2::UnitRow &row : Form2->Rows)
        emptyEdits(row);
}

void SaveIndexes()
{
    if (!Units.bCatalogueComplete)
        return;
    std::array<int, RowCount> indexes{};
    for (int row = 0; row < RowCount; ++row)
        indexes[row] = Form2->Rows[row].cbx_unit->currentIndex();
    SaveSelections(sConversionINDEXES_FILEname, indexes);
    // The names of the units saved, so that a later restore can follow them; a names file
    // that cannot be written is dropped, leaving restores by position.
    const QComboBox *units = Form2->cbx_unit01;
    QStringList names;
    for (int i = 0; i < units->count(); ++i)
        names << units->itemText(i);
    RecordSavedNames(QLatin1String(SelectionNamesFileName), sConversionINDEXES_FILEname, indexes,
                     names);
}
