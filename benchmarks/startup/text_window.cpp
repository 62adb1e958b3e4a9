// The floor for any window that shows text: the empty window with one line edit. Its first
// text makes Qt read the system's font configuration (fontconfig) and load a font, which
// the empty window never does.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text"));
    window.resize(1320, 830);
    auto *edit = new QLineEdit(QStringLiteral("1.500"), &window);
    edit->move(10, 10);
    window.show();
    return app.exec();
}
