// Base of the window test classes that work on the shipped catalogues: each test gets a
// window on a copy of the data files in a temporary working directory of its own, and the
// error reports it raises are recorded instead of shown.
#pragma once

#include "TestFiles.h"
#include "window/Zorvik.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

class ShippedWindowTest : public QObject
{
protected:
    // From init(): the working directory, the data files and the window.
    void openWindow()
    {
        workDir = std::make_unique<testfiles::TempWorkDir>();
        QVERIFY(workDir->isValid());
        QVERIFY(testfiles::copyDataFiles(QStringLiteral(DATA_DIR)));
        previousReport = ErrorReport;
        reports.clear();
        ErrorReport = [this](const QString &sMessage) { reports.append(sMessage); };
        form = std::make_unique<TForm2>();
    }

    // Shows the window and waits until it is active.
    TForm2 &showWindow()
    {
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active");
        return *form;
    }

    // From cleanup(): the window goes, the report and the working directory come back.
    void closeWindow()
    {
        form.reset();
        if (previousReport)
            ErrorReport = previousReport;
        workDir.reset();
    }

    std::unique_ptr<testfiles::TempWorkDir> workDir;
    std::function<void(const QString &)> previousReport;
    QStringList reports;
    std::unique_ptr<TForm2> form;
};
