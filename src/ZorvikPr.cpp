// Program entry: builds the window, whose construction loads the start-up category, and
// runs the event loop. A failure at start-up ends the program with the last-chance report
// and exit status 1.
#include "runtime/FolderLock.h"
#include "runtime/ZError.h"
#include "window/Zorvik.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcFolderLock, "zorvik.lock", QtWarningMsg)

namespace {

int applicationError(const QString &kind, const QString &message)
{
    const QString text = kind + QStringLiteral(": ") + WithFullStop(message);
    std::fprintf(stderr, "Application Error: %s\n", qUtf8Printable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                    QMessageBox::Ok);
    // The message quotes file text, which must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    // Nobody can answer a box without a real display: it is laid out and shown, then closed.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTimer::singleShot(0, &box, &QMessageBox::accept);
    box.exec();
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // A file size limit then fails the write with an error instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    KeepWindowImages();
    StartupMark("entry");
    QApplication app(argc, argv);
    StartupMark("application initialised");
    QApplication::setApplicationName(QStringLiteral("Zorvik"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zorvik.Zorvik"));
    // Held shared while the window is open, so that no launcher upgrades the files under it
    // (it waits while a launcher prepares the folder). A folder where the lock file cannot
    // be made, such as a read-only one, is used without it.
    FolderLock folderLock;
    QString sLockProblem;
    if (!folderLock.open(QStringLiteral("."), sLockProblem))
        qCInfo(lcFolderLock) << "running without the folder lock:" << sLockProblem;
    else if (!folderLock.lockShared())
        qCInfo(lcFolderLock) << "running without the folder lock:" << std::strerror(errno);
    std::unique_ptr<TForm2> window;
    try {
        window = std::make_unique<TForm2>();
    } catch (const ZError &error) {
        return applicationError(error.kindName(), error.message());
    } catch (const std::exception &error) {
        return applicationError(QStringLiteral("Error"), QString::fromLocal8Bit(error.what()));
    }
    window->show();
    StartupMark("window shown");
    QTimer::singleShot(0, [] { StartupMark("first events handled"); });
    return app.exec();
}
