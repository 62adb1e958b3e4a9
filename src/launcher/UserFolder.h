// The user's own working folder, which the launcher prepares before it starts the program
// there: seeded from the installed data on first use, and kept in step with newer installed
// catalogues without losing anything the user saved or edited.
//
// The folder holds the 24 data files, the program's names file and lock file, and the
// manifest "zorvik-manifest.txt" (FolderFileNames() lists them all), which records for each
// catalogue a checksum of the installed version last placed in the folder. On each start,
// per category:
// - a catalogue missing from the folder is copied from the installed data;
// - a catalogue whose checksum still matches the manifest (the user never changed it) is
//   replaced by a newer installed one, and the category's saved selections are carried
//   over by unit name; a unit that no longer exists becomes no selection (-1);
// - a catalogue the user edited is kept; a notice says, once per installed version, that a
//   newer installed one exists;
// - a missing saved-selection file gets the installed first-run selections when the
//   catalogue is the installed one, and no selection in every row otherwise.
// Every file is written whole or not at all (WriteTextFile). An upgrade records what it is
// about to do in the manifest first, so that a start interrupted half-way is completed or
// undone at the next start. A saved-selection file the program cannot restore is set aside
// under a dated name and replaced as if it were missing; temporary files that killed saves
// left behind are removed.
//
// The folder is private: created (with each parent made for it) with mode 0700; one that
// belongs to another user is refused; one of the user's own that group or others could
// write to is made 0700, then refused when another user owns one of its files. Files get
// mode 0600 from the launcher's umask.
#pragma once

#include "Manifest.h"
#include "runtime/FolderLock.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// The folder the launcher uses: $ZORVIK_HOME when set, else $XDG_DATA_HOME/zorvik when
// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/zorvik (Qt's home folder: the
// root folder when HOME is not set). Absolute and clean.
QString UserFolderPath();

// Creates the folder sUserDir when missing, checks that files can be created in it, and
// brings its data files up to date with the installed data in sShippedDir (see above).
// With a lock, first takes the folder's lock (see FolderLock), which it leaves held: when
// only a shared one can be had because a window is open, nothing but missing files is
// added, and the upgrades and repairs wait for a later start. Without one, the caller
// stands for it.
// Returns the notices for the user, one line each, to be shown once.
// Throws ZError when the folder cannot be created, written or locked, belongs to another
// user, or a file cannot be written.
QStringList PrepareUserFolder(const QString &sShippedDir, const QString &sUserDir,
                              FolderLock *lock = nullptr);

// The launcher's diagnostics (QT_LOGGING_RULES="zorvik.launcher.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcLauncher)
