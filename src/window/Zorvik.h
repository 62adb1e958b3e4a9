// The main window TForm2, its single instance Form2, and the free procedures that reach
// the window through Form2. The controls come from Zorvik.ui and are public members with
// the program's names; the handlers read the controls, call the core and write them.
#pragma once

#include "ZWidgets.h"
#include "catalogue/UnitTable.h"
#include "conversion/Conversion.h"
#include "ui_Zorvik.h"

#include <QMargins>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class ZStyle;
class QRadioButton;
class QStringListModel;

class TForm2 : public QWidget, public Ui::TForm2
{
    Q_OBJECT

public:
    // The program's style, which the window installs for the whole application: its
    // content, the view around it and the error boxes.
    ZStyle *StyleBook1 = nullptr;

    // Builds the window with Distance checked, loads Distance (FormCreate) and scales the
    // content (FormResize). Throws ZError when the start-up load fails; Form2 is then null.
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // One unit row's controls, row 01 at index 0.
    struct UnitRow
    {
        QComboBox *cbx_unit;
        QLineEdit *ed_value;
        QLineEdit *ed_abbrev;
        QLineEdit *ed_descripA;
        QLineEdit *ed_descripB;
    };
    std::array<UnitRow, 13> Rows{};
    // The category buttons in the order the load tests them.
    std::array<QRadioButton *, 12> CategoryButtons{};

    void SBn_ConvertClick(QObject *Sender);
    // The breakdown with the program's by-reference outputs; see ::PowersOfTen.
    static void PowersOfTen(double rNum, QString &sDecimal, QString &sPrefix, QString &sAbbrev,
                            QString &sCommonNam, QString &sMathNota, QString &sENota,
                            bool &UsePlural);
    void SBn_ClearClick(QObject *Sender);
    // Loads the checked category's unit catalogue into the selectors and Units, then
    // restores its saved selections, each row following its unit by name
    // (RestoreSelectionsByName). Throws ZError; see LoadCatalogue.
    void Read_ZorvikFILE();
    void FormCreate(QObject *Sender);
    void FormResize(QObject *Sender);
    void rb_MassChange(QObject *Sender);
    void rb_DistanceChange(QObject *Sender);
    void rb_TimeChange(QObject *Sender);
    void rb_VelocityChange(QObject *Sender);
    void rb_AreaChange(QObject *Sender);
    void rb_VolumeChange(QObject *Sender);
    void rb_AccelerationChange(QObject *Sender);
    void rb_DensityChange(QObject *Sender);
    void rb_ForceChange(QObject *Sender);
    void rb_EnergyChange(QObject *Sender);
    void rb_PowerChange(QObject *Sender);
    void rb_PressureChange(QObject *Sender);
    // Saves the selections; throws ZError when the save fails (the close is then abandoned).
    void FormClose(QObject *Sender);
    void cbx_unit01Change(QObject *Sender);
    void cbx_unit02Change(QObject *Sender);
    void cbx_unit03Change(QObject *Sender);
    void cbx_unit04Change(QObject *Sender);
    void cbx_unit05Change(QObject *Sender);
    void cbx_unit06Change(QObject *Sender);
    void cbx_unit07Change(QObject *Sender);
    void cbx_unit08Change(QObject *Sender);
    void cbx_unit09Change(QObject *Sender);
    void cbx_unit10Change(QObject *Sender);
    void cbx_unit11Change(QObject *Sender);
    void cbx_unit12Change(QObject *Sender);
    void cbx_unit13Change(QObject *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // On the first show, a window that with its frame would not fit its screen's available
    // area opens at the largest size of the design's proportions that fits there.
    void showEvent(QShowEvent *event) override;
    // Alt+Down in a row's value edit opens the row's unit list.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Fonts, style, focus and tab order, and the view that draws Layout1 scaled.
    void setUpLook();
    // Accessible names and descriptions, the buttons' shortcuts and the value edits'
    // Alt+Down (ZorvikAccess.cpp).
    void setUpAccess();
    // The row's unit, as its selector shows it, in the accessible names of the row's value
    // edit and selector.
    void nameRow(int iRow);
    // Each value edit's accessible description: the whole reading of its row while the row
    // shows a result, else what to type and which keys convert and clear. Only a description
    // whose text changes is set, so a screen reader hears only what changed.
    void describeRows();
    void wireHandlers();
    // Saves, clears and loads the checked category. When the save fails, the category still
    // listed is checked again, so the buttons never show a category whose units are not
    // listed.
    void categorySwitch();
    // Resizes a window that with `frame` does not fit its screen's available area to
    // OpeningSize, and when bMayMove moves its frame into that area.
    void fitToScreen(const QMargins &frame, bool bMayMove);
    // Checks the button of the category whose units are listed, running no category handler.
    void checkShownCategory();
    // Puts the names of a load into the selectors' shared list, leaving every selector
    // without a selection and running no handler.
    void listUnits(const QStringList &names);
    void emptyRow(int iRow);
    // After Clear or a category switch no value edit holds a result.
    void forgetResults();
    // Runs a handler; an error it throws is reported once the user action has unwound,
    // and the action's remaining handlers are skipped. Returns false on error.
    bool runHandler(const std::function<void()> &handler);

    bool bErrorPending = false;
    // While set, a category button's change runs no handler.
    bool bRecheckingShown = false;
    bool bShownOnce = false;
    // Shown on a platform that frames the window later: the frame is still to come.
    bool bFrameAwaited = false;
    // The size the first show set with AssumedFrame, or empty.
    QSize SizeForAssumedFrame;
    // The unit names that all thirteen selectors list: a load fills one list, not thirteen.
    QStringListModel *UnitNames = nullptr;
    // The value texts the last run wrote, row 01 first; a row's text is dropped when the
    // user edits that value or the row is emptied. A value edit that still shows its text
    // is a result, not an input.
    std::array<QString, RowCount> sResultTexts;
    // What each row of the last run reads by ear (RowFields::sReading), row 01 first.
    std::array<QString, RowCount> sResultReadings;
    // The entry of the last run, repeated when every value shown is a result.
    std::optional<ConversionEntry> LastEntry;
};

// The window; set before any of the window's own code runs.
extern TForm2 *Form2;

// The unit table of the loaded category, read by the conversion run.
extern UnitTable Units;

// The saved-selection file of the category whose load last reached the restore.
extern QString sConversionINDEXES_FILEname;

// Empties all 52 edits, row 01 first, each row value, abbreviation, description A, B.
void CLEARform();
// Writes the 13 selections to the saved-selection file of the loaded category, and the
// names of their units to the names file (RecordSavedNames). Writes nothing while the
// selectors do not hold one category loaded in full.
void SaveIndexes();

// The client size at which the window opens on a screen whose available area is
// `available`, with `frame` around it: the design size where that fits, else the largest
// size of the design's proportions that fits.
QSize OpeningSize(const QSize &available, const QMargins &frame);

// The frame assumed for a window the window manager has not framed yet: as large as the
// title bar and borders that common window managers draw (31 to 37 pixels of title bar).
inline constexpr QMargins AssumedFrame{4, 40, 4, 8};

// Keeps the memory of freed window-sized images for the next one: a live resize allocates a
// new image of the window's size for every step. Call before the application is built.
void KeepWindowImages();

// Start-up trace: with the logging rule "zorvik.startup.debug=true", logs the time since the
// first mark and the step just done.
void StartupMark(const char *sStep);

// How an error of a handler reaches the user: by default a modal box with one OK button
// showing the message (with its full stop); of a message over 8000 characters it shows the
// first and last 4000. Tests replace it to record the messages.
extern std::function<void(const QString &)> ErrorReport;
