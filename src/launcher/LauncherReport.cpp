#include "LauncherReport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char BoxLogVariable[] = "ZORVIK_LAUNCHER_BOX_LOG";

// Whether a box can be shown at all: a test seam, or a display that somebody looks at.
bool boxWanted()
{
    if (qEnvironmentVariableIsSet(BoxLogVariable))
        return true;
    const QString sPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (sPlatform.startsWith(QLatin1String("offscreen")) ||
        sPlatform.startsWith(QLatin1String("minimal")))
        return false;
    return !sPlatform.isEmpty() || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// Runs in a child process of its own: Qt ends a process whose display cannot be reached.
[[noreturn]] void showBox(ReportKind kind, const QString &sText)
{
    // The report is on standard error already; Qt's warnings about the session would only
    // follow it there.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0)
        ::dup2(null, STDERR_FILENO);
    int argc = 1;
    char name[] = "zorvik-launcher";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QMessageBox box(kind == ReportKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QStringLiteral("Zorvik"), sText, QMessageBox::Ok);
    // The messages quote file names and file text, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    const QString sLog = qEnvironmentVariable(BoxLogVariable);
    if (sLog.isEmpty()) {
        box.exec();
        std::_Exit(0);
    }
    const QString sIcon = box.icon() == QMessageBox::Critical ? QStringLiteral("critical")
                                                              : QStringLiteral("information");
    const QString sFormat =
        box.textFormat() == Qt::PlainText ? QStringLiteral("plain") : QStringLiteral("not plain");
    const QString sRecord = QStringLiteral("title=%1 icon=%2 format=%3\n%4\n")
                                .arg(box.windowTitle(), sIcon, sFormat, box.text());
    QFile log(sLog);
    const QByteArray record = sRecord.toUtf8();
    const bool bLogged =
        log.open(QIODevice::Append) && log.write(record) == record.size() && log.flush();
    std::_Exit(bLogged ? 0 : 1);
}

} // namespace

void ReportToUser(ReportKind kind, const QString &sPrefix, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    for (const QString &sLine : lines)
        std::fprintf(stderr, "%s%s\n", qUtf8Printable(sPrefix), qUtf8Printable(sLine));
    std::fflush(stderr);
    if (::isatty(STDERR_FILENO) || !boxWanted())
        return;
    const pid_t child = ::fork();
    if (child == 0)
        showBox(kind, lines.join(QStringLiteral("\n\n")));
    if (child > 0) {
        int iStatus = 0;
        while (::waitpid(child, &iStatus, 0) < 0 && errno == EINTR) {
        }
    }
}
