// The manifest "zorvik-manifest.txt" in the user's folder: for each catalogue, the checksum
// of the installed version the launcher last placed there, so that a later start tells a
// catalogue the user never changed (which a newer install replaces) from one the user edited
// (which is kept). Later releases must read what earlier ones wrote.
//
// The file is a text file the way the program writes its own (UTF-8, byte-order mark, CR LF).
// Its first line is a header that is not read; then one line per catalogue, fields separated
// by spaces, the catalogue's file name first, then key=value fields:
//   MASS.txt seeded=<sha256> told=<sha256> upgrade=<sha256> from=<selections> to=<selections>
// A field with no value is left out; upgrade, from and to appear together, while an upgrade
// is under way. <selections> is one index per row, comma-separated, or "none".
#pragma once

#include "catalogue/SelectionNames.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// The name of the manifest file inside the user's folder.
inline constexpr char ManifestFileName[] = "zorvik-manifest.txt";

// What the manifest records for one catalogue.
struct ManifestEntry
{
    // Checksum of the installed catalogue last placed in the folder; empty when the file
    // was there before the launcher (then only an identical file counts as unchanged).
    QString sSeeded;
    // Checksum of the installed catalogue the user was last told about.
    QString sTold;
    // While an upgrade is under way: the checksum it installs, and the saved selections
    // before and after it (nullopt: no saved-selection file).
    QString sUpgradeTo;
    std::optional<Selections> from;
    std::optional<Selections> to;

    bool operator==(const ManifestEntry &) const = default;
};

// By catalogue file name.
using Manifest = std::map<QString, ManifestEntry>;

// The entries of a manifest's lines, the header first. A line's fields that are unknown
// (written by a later release) are skipped; a from= or to= that is not one whole number per
// row reads as nullopt; an empty line is skipped; of two lines for one catalogue the last
// counts.
Manifest ParseManifest(const QStringList &lines);

// The lines of a manifest: the header, then one line per catalogue in name order.
QStringList FormatManifest(const Manifest &manifest);

// The manifest in sFile. One that is missing or cannot be read counts as empty: every
// catalogue in the folder is then treated as the user's own unless it equals the installed
// one.
Manifest ReadManifest(const QString &sFile);

// Writes the manifest's lines to sFile whole (WriteTextFile). Throws ZError when it cannot.
void WriteManifest(const QString &sFile, const Manifest &manifest);

// The selections as the manifest writes them, and back; nullopt for "none" and for a text
// that is not one whole number per row.
QString FormatSelections(const std::optional<Selections> &selections);
std::optional<Selections> ParseSelections(const QString &sText);

// The lines of sFile as the program reads them (byte-order mark and line ends removed), the
// whole file within the reader's limits; nullopt when it cannot be read.
std::optional<QStringList> ReadWholeLines(const QString &sFile);

// The checksum the manifest records: SHA-256, in hex, of the lines, each followed by "\n".
QString LinesChecksum(const QStringList &lines);

// LinesChecksum of the file's lines as the program reads them (the byte-order mark and the
// kind of line ends do not count), computed while reading. Empty when the file cannot be read
// (not a regular file, beyond the reader's limits) or is not valid UTF-8; sError, when given,
// then receives the reader's message.
QString ContentChecksum(const QString &sFile, QString *sError = nullptr);
