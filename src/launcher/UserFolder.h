// The user's own working folder, which the launcher prepares before it starts the program
// there: seeded from the installed data on first use, and kept in step with newer installed
// catalogues without losing anything the user saved or edited.
//
// The folder holds the 24 data files and the manifest "zorvik-manifest.txt", which records
// for each catalogue a checksum of the installed version last placed in the folder. On each
// start, per category:
// - a catalogue missing from the folder is copied from the installed data;
// - a catalogue whose checksum still matches the manifest (the user never changed it) is
//   replaced by a newer installed one, and the category's saved selections are carried
//   over by unit name; a unit that no longer exists becomes no selection (-1);
// - a catalogue the user edited is kept; a notice says, once per installed version, that a
//   newer installed one exists;
// - a missing saved-selection file gets the installed first-run selections when the
//   catalogue is the installed one, and no selection in every row otherwise.
// Every file is written whole or not at all (writeTextFile). An upgrade records what it is
// about to do in the manifest first, so that a start interrupted half-way is completed or
// undone at the next start.
#pragma once

#include "catalogue/UnitTable.h"

#include <QString>
#include <QStringList>
#include <array>

using Selections = std::array<int, RowCount>;

// The folder the launcher uses: $ZORVIK_HOME when set, else $XDG_DATA_HOME/zorvik when
// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/zorvik (Qt's home folder: the
// root folder when HOME is not set). Absolute and clean.
QString UserFolderPath();

// Creates the folder sUserDir when missing, checks that files can be created in it, and
// brings its data files up to date with the installed data in sShippedDir (see above).
// Returns the notices for the user, one line each, to be shown once.
// Throws ZError when the folder cannot be created or written, or a file cannot be written.
QStringList PrepareUserFolder(const QString &sShippedDir, const QString &sUserDir);

// The selections of a catalogue whose unit names were oldNames, carried over to a catalogue
// whose unit names are newNames: each index names a unit of the old list, and becomes the
// index of the unit of the same name in the new list (the n-th unit of that name when a
// name occurs more than once), or -1 when there is none. Indexes that name no old unit
// (negative, beyond the list) become -1.
Selections CarrySelections(const Selections &old, const QStringList &oldNames,
                           const QStringList &newNames);

// The checksum the manifest records: SHA-256, in hex, of the file's lines as the program
// reads them (the byte-order mark and the kind of line ends do not count), computed while
// reading. Empty when the file cannot be read (not a regular file, beyond the reader's
// limits) or is not valid UTF-8; sError, when given, then receives the reader's message.
QString ContentChecksum(const QString &sFile, QString *sError = nullptr);

// The name of the manifest file inside the user's folder.
inline constexpr char ManifestFileName[] = "zorvik-manifest.txt";
