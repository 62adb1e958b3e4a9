// Makes one step of the text writer fail, through the writer's table of system calls.
#pragma once

#include "runtime/FileOps.h"

#include <QMap>
#include <QString>

#include <algorithm>
#include <cerrno>

namespace testfiles {

// While it lives, call number `nth` (from 1) of the operation `op` ("open", "write",
// "sync", "close", "rename") fails with `error`; with `chunk` > 0 every write takes at most
// that many bytes, as a nearly full disk does. A failing close still closes, as Linux does.
class FileFault
{
public:
    FileFault(const QString &op, int nth, int error, int chunk = 0)
        : m_saved(fileOps()), m_op(op), m_nth(nth), m_error(error)
    {
        const FileOps real = systemFileOps();
        FileOps &ops = fileOps();
        ops.open = [this, real](const char *path, int flags, mode_t mode) {
            return fails("open") ? -1 : real.open(path, flags, mode);
        };
        ops.write = [this, real, chunk](int fd, const void *data, size_t size) -> ssize_t {
            if (fails("write"))
                return -1;
            return real.write(fd, data, chunk > 0 ? std::min(size, size_t(chunk)) : size);
        };
        ops.sync = [this, real](int fd) { return fails("sync") ? -1 : real.sync(fd); };
        ops.close = [this, real](int fd) {
            const bool fail = fails("close");
            const int result = real.close(fd);
            if (fail)
                errno = m_error;
            return fail ? -1 : result;
        };
        ops.rename = [this, real](const char *from, const char *to) {
            return fails("rename") ? -1 : real.rename(from, to);
        };
    }
    ~FileFault() { fileOps() = m_saved; }
    FileFault(const FileFault &) = delete;
    FileFault &operator=(const FileFault &) = delete;

    // How often the operation was called.
    int calls(const QString &op) const { return m_calls.value(op); }

private:
    bool fails(const char *op)
    {
        const int n = ++m_calls[QString::fromLatin1(op)];
        if (m_op != QLatin1String(op) || n != m_nth)
            return false;
        errno = m_error;
        return true;
    }

    FileOps m_saved;
    QString m_op;
    int m_nth;
    int m_error;
    QMap<QString, int> m_calls;
};

} // namespace testfiles
