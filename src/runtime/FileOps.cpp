/*
 * Supplies the system calls the file code goes through (open, write, fdatasync, close, rename,
 * fchmod, opening a directory, fsync), and one shared table of them that callers reach, and may
 * change, through a reference.
 */
#include "FileOps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileOps SystemFileOps()
{
    return FileOps{
        [](const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void *data, size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fdatasync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char *from, const char *to) { return std::rename(from, to); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](const char *dir) { return ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC); },
        [](int fd) { return ::fsync(fd); },
    };
}

FileOps &ActiveFileOps()
{
    // Built from the system calls on the first call only; every later call returns this same
    // object.
    static FileOps ops = SystemFileOps();
    return ops;
}
