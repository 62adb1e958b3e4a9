// The operating-system calls the text writer makes, gathered in one table so that tests can
// make any step of a save fail (a full disk, an I/O error at the sync, a refused rename, a
// folder that cannot be synced) and check what the failure leaves behind.
#pragma once

#include <functional>
#include <sys/types.h>

struct FileOps
{
    // As open(2).
    std::function<int(const char *path, int flags, mode_t mode)> open;
    // As write(2): may write fewer bytes than asked.
    std::function<ssize_t(int fd, const void *data, size_t size)> write;
    // As fdatasync(2).
    std::function<int(int fd)> sync;
    // As close(2).
    std::function<int(int fd)> close;
    // As rename(2).
    std::function<int(const char *from, const char *to)> rename;
    // As fchmod(2).
    std::function<int(int fd, mode_t mode)> fchmod;
    // As open(2) of the folder `dir` for reading, to sync it.
    std::function<int(const char *dir)> openDir;
    // As fsync(2) on a folder's descriptor from openDir: makes a rename in it durable.
    std::function<int(int fd)> syncDir;
};

// The calls of the operating system itself.
FileOps SystemFileOps();

// The table the writer uses; it starts as SystemFileOps(). Tests replace entries and put
// the table back afterwards.
FileOps &ActiveFileOps();
