// The saved-selection restore over arbitrary bytes, against the reference reader and the
// integer grammar; what restores in full is saved and restored again unchanged. The same
// bytes read as a names file never fail a restore, and a row follows only to a unit of
// its recorded name.
#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"
#include "catalogue/SelectionNames.h"
#include "runtime/FileOps.h"
#include "runtime/NumberText.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <array>

namespace {

void checkNames(const QString &file)
{
    const auto record = ReadSavedNames(file, QStringLiteral("view_TIME.txt"));
    if (!record)
        return;
    Selections restored;
    for (int row = 0; row < RowCount; ++row)
        restored[row] = (*record)[row].iIndex;
    const QStringList names{"second", "minute", "second", " hour ", ""};
    const Selections followed = FollowSavedNames(restored, record, names);
    for (int row = 0; row < RowCount; ++row) {
        const auto &unit = (*record)[row].unit;
        if (!unit) {
            FUZZ_CHECK(followed[row] == restored[row], QString::number(row));
            continue;
        }
        FUZZ_CHECK(followed[row] >= -1 && followed[row] < names.size(), QString::number(row));
        if (followed[row] >= 0)
            FUZZ_CHECK(names[followed[row]] == unit->sName, QString::number(row));
    }
}

QList<int> restore(const QString &file, QString &error)
{
    QList<int> indexes;
    error = QStringLiteral("<none>");
    try {
        RestoreSelections(file, [&](int row, int index) {
            FUZZ_CHECK(row == indexes.size(), QString::number(row));
            indexes << index;
        });
    } catch (const ZError &e) {
        error = e.message();
    }
    return indexes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The saves here need no durability, and a sync per run would take most of the time.
    ActiveFileOps().sync = [](int) { return 0; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString file = fuzz::scratchFile(data, size);
    QString error;
    checkNames(file);
    const QList<int> got = restore(file, error);

    QList<int> want;
    QString wantError = QStringLiteral("<none>");
    fuzz::Lines in{fuzz::referenceLines(bytes)};
    try {
        for (int row = 0; row < RowCount; ++row)
            want << StrToInt(in.read());
    } catch (const ZError &e) {
        wantError = e.message();
    }
    FUZZ_CHECK(error == wantError, error + QStringLiteral(" / ") + wantError);
    FUZZ_CHECK(got == want, QString::number(got.size()));
    if (error != QLatin1String("<none>"))
        return 0;

    // Saved as written, then read back the same.
    std::array<int, RowCount> indexes{};
    std::copy(got.begin(), got.end(), indexes.begin());
    SaveSelections(file, indexes);
    QByteArray written("\xEF\xBB\xBF");
    for (const int index : indexes)
        written += QByteArray::number(index) + "\r\n";
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly) && f.readAll() == written, file);
    f.close();
    FUZZ_CHECK(restore(file, error) == got && error == QLatin1String("<none>"), error);
    return 0;
}
