// Keeping the user's folder safe to write in before the launcher touches its data: a private
// folder of the user's own, refused when another user owns it; a check that files can be
// created in it; and the repairs of what earlier starts or killed saves left behind
// (leftover temporary files, saved-selection files the program cannot restore).
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The names of the files Zorvik keeps in the folder: the catalogues and saved-selection
// files, the manifest, the lock file and the names file.
QStringList FolderFileNames();

// Creates sDir and each missing parent with mode 0700, whatever the umask. Refuses a folder
// that belongs to another user. A folder of the user's own that group or others may write
// to is made private (0700), then refused when another user owns a file under one of
// FolderFileNames() in it (it stays private then); returns true when it was made private,
// false when it was private already. Throws ZError (FileCreate) when the folder cannot be
// created or made private, is not a folder, or is refused.
bool MakePrivateFolder(const QString &sDir);

// Throws ZError (FileCreate) when no file can be created in sDir: the program writes its
// saved selections on every category switch and refuses to close when it cannot, so such a
// folder is refused before it starts.
void CheckWritable(const QString &sDir);

// Removes what saves killed half-way left behind: the writer's temporary files
// "<file>.<base36>.tmp" beside the folder's own files (FolderFileNames()). Nothing else is
// touched.
void RemoveLeftoverTemporaries(const QDir &user);

// Moves each saved-selection file the program cannot restore aside, under a dated name
// beside it ("view_TIME-unreadable-20250601-143000.txt"), so that the first-run selections
// take its place. Adds one notice each. Throws ZError when a file cannot be moved.
void SetAsideUnreadableSelections(const QDir &user, QStringList &notices);
