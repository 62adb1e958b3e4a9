// The yardstick for start-up: an empty Qt Widgets window of Zorvik's client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(1320, 830);
    window.show();
    return app.exec();
}
