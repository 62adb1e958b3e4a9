// The command a desktop entry runs: prepares the user's own working folder from the
// installed data (see UserFolder.h) and starts the program there, in place of this process.
// The program itself stays as it is: no arguments, bare file names in its working folder.
//
// Usage: zorvik-launcher [--data DIR] [--program FILE]
//   --data DIR      the installed data (default: the data folder beside the install)
//   --program FILE  the program to start (default: zorvik beside this launcher)
//
// Its errors and notices go to standard error, and to a message box when that is not a
// terminal (LauncherReport.h).
#include "LauncherReport.h"
#include "UserFolder.h"
#include "runtime/FolderLock.h"
#include "runtime/ZError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fail(const QString &sMessage)
{
    ReportToUser(ReportKind::Error, QStringLiteral("zorvik-launcher: "), {WithFullStop(sMessage)});
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // A file size limit then fails the write with an error instead of ending the launcher.
    std::signal(SIGXFSZ, SIG_IGN);
    // The user's files are private whatever the umask; the program inherits it.
    ::umask(077);

    QString sDataDir;
    QString sProgram;
    {
        QCoreApplication app(argc, argv);
        const QDir binDir(QCoreApplication::applicationDirPath());
        sDataDir = QDir::cleanPath(binDir.filePath(QStringLiteral(ZORVIK_DATA_FROM_BINDIR)));
        sProgram = binDir.filePath(QStringLiteral("zorvik"));
        const QStringList args = QCoreApplication::arguments().mid(1);
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString &sArg = args[i];
            if ((sArg == QLatin1String("--data") || sArg == QLatin1String("--program")) &&
                i + 1 < args.size()) {
                (sArg == QLatin1String("--data") ? sDataDir : sProgram) =
                    QDir::cleanPath(QDir::current().absoluteFilePath(args[++i]));
            } else {
                std::fprintf(stderr, "Usage: zorvik-launcher [--data DIR] [--program FILE]\n");
                return 2;
            }
        }
    }

    // Held from the preparation to the end of the program, which takes its own as well.
    auto lock = std::make_unique<FolderLock>();
    QString sUserDir;
    QStringList notices;
    std::optional<QString> failure;
    try {
        sUserDir = UserFolderPath();
        notices = PrepareUserFolder(sDataDir, sUserDir, lock.get());
    } catch (const ZError &error) {
        failure = error.message();
    } catch (const std::bad_alloc &) {
        failure = QStringLiteral("Not enough memory to prepare the folder \"%1\"").arg(sUserDir);
    } catch (const std::exception &error) {
        failure = QStringLiteral("Cannot prepare the folder \"%1\". %2")
                      .arg(sUserDir, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        failure = QStringLiteral("Cannot prepare the folder \"%1\"").arg(sUserDir);
    }
    if (failure) {
        lock.reset(); // nobody waits while the report is read
        return fail(*failure);
    }
    // A window may open and another launcher prepare without upgrades from here on.
    lock->lockShared();
    lock->keepAcrossExec();
    ReportToUser(ReportKind::Notice, QStringLiteral("zorvik: "), notices);
    if (!QDir::setCurrent(sUserDir))
        return fail(QStringLiteral("Cannot enter the folder \"%1\"").arg(sUserDir));

    const QByteArray program = QFile::encodeName(sProgram);
    char *const programArgv[] = {const_cast<char *>(program.constData()), nullptr};
    execv(program.constData(), programArgv);
    const int iError = errno;
    lock.reset();
    return fail(QStringLiteral("Cannot start \"%1\". %2")
                    .arg(sProgram, QString::fromLocal8Bit(std::strerror(iError))));
}
