// How the launcher's errors and notices reach the user. They always go to standard error;
// a user who starts Zorvik from the desktop's menu never sees that, so when standard error
// is not a terminal they are also shown in a message box.
#pragma once

#include <QString>
#include <QStringList>

enum class ReportKind { Notice, Error };

// Prints the lines to standard error, each after sPrefix, then, when standard error is not
// a terminal, shows them in one message box (plain text) and waits until it is closed. No
// box without a display to show it on; a box that cannot be shown (the display cannot be
// reached) changes nothing else.
//
// Test seam: when ZORVIK_LAUNCHER_BOX_LOG names a file, the box is built but not shown,
// and its title, icon, text format and text are appended to that file instead.
void ReportToUser(ReportKind kind, const QString &sPrefix, const QStringList &lines);
