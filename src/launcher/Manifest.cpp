// Reading and writing the launcher's manifest, and the checksums it records (Manifest.h).
#include "Manifest.h"

#include "runtime/NumberText.h"
#include "runtime/TextFiles.h"
#include "runtime/ZError.h"

#include <QCryptographicHash>
#include <functional>

namespace {

const QString sManifestHeader =
    QStringLiteral("Zorvik: checksums of the installed catalogues placed in this folder "
                   "(written by zorvik-launcher; do not edit)");

// Hands each line of the file to `take`, reading it whole within the reader's limits.
// Throws ZError when it cannot be read.
void forEachLine(const QString &sFile, const std::function<void(const QString &)> &take)
{
    ReadLimits limits;
    limits.bWholeFile = true;
    LineReader reader(sFile, limits);
    while (!reader.endOfStream())
        take(reader.readLine());
}

void addLine(QCryptographicHash &hash, const QString &sLine)
{
    hash.addData(sLine.toUtf8());
    hash.addData(QByteArrayView("\n"));
}

} // namespace

Manifest ParseManifest(const QStringList &lines)
{
    Manifest manifest;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList tokens = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.isEmpty())
            continue;
        ManifestEntry entry;
        for (qsizetype t = 1; t < tokens.size(); ++t) {
            const QString sKey = tokens[t].section(QLatin1Char('='), 0, 0);
            const QString sValue = tokens[t].section(QLatin1Char('='), 1);
            if (sKey == QLatin1String("seeded"))
                entry.sSeeded = sValue;
            else if (sKey == QLatin1String("told"))
                entry.sTold = sValue;
            else if (sKey == QLatin1String("upgrade"))
                entry.sUpgradeTo = sValue;
            else if (sKey == QLatin1String("from"))
                entry.from = ParseSelections(sValue);
            else if (sKey == QLatin1String("to"))
                entry.to = ParseSelections(sValue);
        }
        manifest[tokens[0]] = entry;
    }
    return manifest;
}

QStringList FormatManifest(const Manifest &manifest)
{
    QStringList lines{sManifestHeader};
    for (const auto &[sName, entry] : manifest) {
        QString sLine = sName;
        if (!entry.sSeeded.isEmpty())
            sLine += QStringLiteral(" seeded=") + entry.sSeeded;
        if (!entry.sTold.isEmpty())
            sLine += QStringLiteral(" told=") + entry.sTold;
        if (!entry.sUpgradeTo.isEmpty())
            sLine += QStringLiteral(" upgrade=%1 from=%2 to=%3")
                         .arg(entry.sUpgradeTo, FormatSelections(entry.from),
                              FormatSelections(entry.to));
        lines << sLine;
    }
    return lines;
}

Manifest ReadManifest(const QString &sFile)
{
    const auto lines = ReadWholeLines(sFile);
    return lines ? ParseManifest(*lines) : Manifest();
}

void WriteManifest(const QString &sFile, const Manifest &manifest)
{
    WriteTextFile(sFile, FormatManifest(manifest));
}

QString FormatSelections(const std::optional<Selections> &selections)
{
    if (!selections)
        return QStringLiteral("none");
    QStringList parts;
    for (const int iIndex : *selections)
        parts << IntToStr(iIndex);
    return parts.join(QLatin1Char(','));
}

std::optional<Selections> ParseSelections(const QString &sText)
{
    const QStringList parts = sText.split(QLatin1Char(','));
    if (parts.size() != RowCount)
        return std::nullopt;
    Selections selections;
    for (int iRow = 0; iRow < RowCount; ++iRow) {
        bool bOk = false;
        selections[iRow] = parts[iRow].toInt(&bOk);
        if (!bOk)
            return std::nullopt;
    }
    return selections;
}

std::optional<QStringList> ReadWholeLines(const QString &sFile)
{
    try {
        QStringList lines;
        forEachLine(sFile, [&lines](const QString &sLine) { lines << sLine; });
        return lines;
    } catch (const ZError &) {
        return std::nullopt;
    }
}

QString LinesChecksum(const QStringList &lines)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &sLine : lines)
        addLine(hash, sLine);
    return QString::fromLatin1(hash.result().toHex());
}

QString ContentChecksum(const QString &sFile, QString *sError)
{
    // Line by line: a file is never held whole.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        forEachLine(sFile, [&hash](const QString &sLine) { addLine(hash, sLine); });
    } catch (const ZError &error) {
        if (sError)
            *sError = error.message();
        return QString();
    }
    return QString::fromLatin1(hash.result().toHex());
}
