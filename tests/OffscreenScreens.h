// The main of a window test that needs screens of its own: on the offscreen platform the
// screens (and any fake window frame) come from a configuration written for the run.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs the Qt Test class Test, with the offscreen platform configured by sJson (the platform's
// configuration file: "screens", "windowFrameMargins"). Other platforms run as they are.
template <typename Test> int RunOnOffscreenScreens(int argc, char *argv[], const char *sJson)
{
    QTemporaryDir configDir;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && configDir.isValid()) {
        QFile config(configDir.filePath(QStringLiteral("screens.json")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(sJson);
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    Test test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
