// The lock that keeps the launcher and open windows from working on one folder at once: an
// flock(2) lock on the file "zorvik.lock" in the folder. The launcher holds it exclusively
// while it prepares the folder; the program holds it shared while its window is open. An
// exclusive lock is granted only while no window is open and no other launcher is at work,
// so an upgrade never rewrites a file under an open window, and two launchers never
// prepare a folder at the same time.
#pragma once

#include <QString>

// The name of the lock file inside the user's folder.
inline constexpr char FolderLockFileName[] = "zorvik.lock";

class FolderLock
{
public:
    enum class Kind { None, Shared, Exclusive };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Opens the lock file in sDir, creating it with mode 0600 when missing. False, with the
    // system's reason in sReason, when it cannot be opened or is not a regular file.
    bool open(const QString &sDir, QString &sReason);

    // The exclusive lock when no other process holds a lock on the file; otherwise waits
    // while another process holds it exclusively, and takes it shared. None (errno set)
    // when locking fails.
    Kind lockExclusiveOrShared();

    // Takes the lock shared (an exclusive one becomes shared), waiting while another
    // process holds it exclusively. False (errno set) when locking fails.
    bool lockShared();

    // The lock passes to a program this process executes, so it is held without a gap.
    void keepAcrossExec();

    Kind kind() const { return HeldKind; }

private:
    int iFd = -1;
    Kind HeldKind = Kind::None;
};
