/*
 * Filesystem helpers for the tests: the working directory moved into a temporary directory for an
 * object's lifetime, the data catalogues copied into it, special entries (directory, FIFO,
 * symbolic link, sparse file, socket) made from a kind text, a thread that opens a FIFO for
 * writing once a delay has passed, and a bitwise comparison of doubles.
 */
#include "TestFiles.h"

#include <QDir>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testfiles {

TempWorkDir::TempWorkDir() : sPrevious(QDir::currentPath())
{
    // bEntered stays false when the temporary directory is invalid or cannot be entered, and the
    // destructor then leaves the working directory as it is.
    bEntered = dir.isValid() && QDir::setCurrent(dir.path());
}

TempWorkDir::~TempWorkDir()
{
    if (bEntered)
        QDir::setCurrent(sPrevious);
}

bool copyDataFiles(const QString &sDataDir)
{
    const QDir source(sDataDir);
    // Copies go into the current working directory under the same names. QFile::copy fails on an
    // existing target, and the owner read-write bits make every copy writable. The first failure
    // returns false and leaves the earlier copies in place.
    for (const QString &sFile : source.entryList({QStringLiteral("*.txt")}, QDir::Files))
        if (!QFile::copy(source.filePath(sFile), sFile) ||
            !QFile::setPermissions(sFile, QFile::ReadOwner | QFile::WriteOwner))
            return false;
    return true;
}

bool makeFifo(const QString &name)
{
    return ::mkfifo(QFile::encodeName(name).constData(), 0600) == 0;
}

bool makeOddFile(const QString &name, const QString &kind)
{
    if (kind == QLatin1String("directory"))
        return QDir().mkdir(name);
    if (kind == QLatin1String("fifo"))
        return makeFifo(name);
    if (kind.startsWith(QLatin1String("link to ")))
        return QFile::link(kind.mid(8), name);
    if (kind.startsWith(QLatin1String("sparse "))) {
        QFile file(name);
        // "sparse 3" resizes an empty file to 3000000 bytes; a count that does not parse gives 0
        // and an empty file.
        const qint64 iMillions = kind.section(QLatin1Char(' '), 1, 1).toLongLong();
        return file.open(QIODevice::WriteOnly) && file.resize(iMillions * 1000 * 1000);
    }
    if (kind == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        // The address is zero-filled, so a path shorter than sun_path keeps its terminating zero.
        if (size_t(path.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd); // the socket's file stays
        return bound;
    }
    return false;
}

FifoRelease::FifoRelease(const QString &name, int seconds)
{
    // The path is made absolute now, so a later change of working directory does not move the
    // target.
    const QByteArray path = QFile::encodeName(QDir::current().absoluteFilePath(name));
    watcher = std::thread([this, path, seconds] {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + std::chrono::seconds(seconds);
        while (!bStop) {
            std::this_thread::sleep_for(milliseconds(20));
            if (steady_clock::now() < deadline)
                continue;
            // Succeeds only while a reader has the pipe open.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    });
}

FifoRelease::~FifoRelease()
{
    bStop = true;
    watcher.join();
}

bool sameBits(double a, double b)
{
    // Compares the bytes, so 0.0 and -0.0 differ, although == calls them equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace testfiles
