// Makes one step of the text writer fail, through the writer's table of system calls.
#pragma once

#include "runtime/FileOps.h"

#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <cerrno>

namespace testfiles {

// While it lives, call number `nth` (from 1) of the operation `op` ("open", "write",
// "sync", "close", "rename", "fchmod", "openDir", "syncDir") fails with `error`, and so does
// each call added with also(); with `chunk` > 0 every write takes at most that many bytes,
// as a nearly full disk does. A failing close still closes, as Linux does.
class FileFault
{
public:
    FileFault(const QString &op, int nth, int error, int chunk = 0) : m_saved(ActiveFileOps())
    {
        also(op, nth, error);
        const FileOps real = SystemFileOps();
        FileOps &ops = ActiveFileOps();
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
            const int error = failure("close");
            const int result = real.close(fd);
            if (error != 0)
                errno = error;
            return error != 0 ? -1 : result;
        };
        ops.rename = [this, real](const char *from, const char *to) {
            return fails("rename") ? -1 : real.rename(from, to);
        };
        ops.fchmod = [this, real](int fd, mode_t mode) {
            return fails("fchmod") ? -1 : real.fchmod(fd, mode);
        };
        ops.openDir = [this, real](const char *dir) {
            return fails("openDir") ? -1 : real.openDir(dir);
        };
        ops.syncDir = [this, real](int fd) { return fails("syncDir") ? -1 : real.syncDir(fd); };
    }
    ~FileFault() { ActiveFileOps() = m_saved; }
    FileFault(const FileFault &) = delete;
    FileFault &operator=(const FileFault &) = delete;

    // Call number `nth` of `op` fails with `error` as well.
    void also(const QString &op, int nth, int error) { m_faults.append({op, nth, error}); }

    // How often the operation was called.
    int calls(const QString &op) const { return m_calls.value(op); }

private:
    struct Fault
    {
        QString op;
        int nth;
        int error;
    };

    // Counts the call; the error it fails with, or 0.
    int failure(const char *op)
    {
        const int n = ++m_calls[QString::fromLatin1(op)];
        for (const Fault &fault : m_faults)
            if (fault.op == QLatin1String(op) && fault.nth == n)
                return fault.error;
        return 0;
    }

    bool fails(const char *op)
    {
        const int error = failure(op);
        if (error != 0)
            errno = error;
        return error != 0;
    }

    FileOps m_saved;
    QList<Fault> m_faults;
    QMap<QString, int> m_calls;
};

} // namespace testfiles
