// Program entry: builds the window, whose construction loads the start-up category, and
// runs the event loop. A failure at start-up ends the program with the last-chance report
// and exit status 1.
#include "Zorvik.h"
#include "runtime/ZError.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

int applicationError(const QString &kind, const QString &message)
{
    const QString text = kind + QStringLiteral(": ") + withFullStop(message);
    std::fprintf(stderr, "Application Error: %s\n", qUtf8Printable(text));
    // Nobody can answer a box without a real display.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                        QMessageBox::Ok);
        box.exec();
    }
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
