#include "FileOps.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

FileOps systemFileOps()
{
    return FileOps{
        [](const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void *data, size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fdatasync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char *from, const char *to) { return std::rename(from, to); },
    };
}

FileOps &fileOps()
{
    static FileOps ops = systemFileOps();
    return ops;
}
