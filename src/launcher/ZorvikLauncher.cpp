// The command a desktop entry runs: prepares the user's own working folder from the
// installed data (see UserFolder.h) and starts the program there, in place of this process.
// The program itself stays as it is: no arguments, bare file names in its working folder.
//
// Usage: zorvik-launcher [--data DIR] [--program FILE]
//   --data DIR      the installed data (default: the data folder beside the install)
//   --program FILE  the program to start (default: zorvik beside this launcher)
#include "UserFolder.h"
#include "runtime/ZError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <unistd.h>

namespace {

int fail(const QString &sMessage)
{
    std::fprintf(stderr, "zorvik-launcher: %s\n", qUtf8Printable(withFullStop(sMessage)));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // A file size limit then fails the write with an error instead of ending the launcher.
    std::signal(SIGXFSZ, SIG_IGN);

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
            if ((sArg == QLatin1String("--data") || sArg == QLatin1String("--program"))
                && i + 1 < args.size()) {
                (sArg == QLatin1String("--data") ? sDataDir : sProgram) =
                    QDir::cleanPath(QDir::current().absoluteFilePath(args[++i]));
            } else {
                std::fprintf(stderr, "Usage: zorvik-launcher [--data DIR] [--program FILE]\n");
                return 2;
            }
        }
    }

    QString sUserDir;
    try {
        sUserDir = UserFolderPath();
        for (const QString &sNotice : PrepareUserFolder(sDataDir, sUserDir))
            std::fprintf(stderr, "zorvik: %s\n", qUtf8Printable(sNotice));
    } catch (const ZError &error) {
        return fail(error.message());
    } catch (const std::bad_alloc &) {
        return fail(QStringLiteral("Not enough memory to prepare the folder \"%1\"").arg(sUserDir));
    } catch (const std::exception &error) {
        return fail(QStringLiteral("Cannot prepare the folder \"%1\". %2")
                        .arg(sUserDir, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        return fail(QStringLiteral("Cannot prepare the folder \"%1\"").arg(sUserDir));
    }
    if (!QDir::setCurrent(sUserDir))
        return fail(QStringLiteral("Cannot enter the folder \"%1\"").arg(sUserDir));

    const QByteArray program = QFile::encodeName(sProgram);
    char *const programArgv[] = {const_cast<char *>(program.constData()), nullptr};
    execv(program.constData(), programArgv);
    return fail(QStringLiteral("Cannot start \"%1\". %2")
                    .arg(sProgram, QString::fromLocal8Bit(std::strerror(errno))));
}
