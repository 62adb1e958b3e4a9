// Includes a Widgets header by its module path, which QtCore's include path resolves.
#include <QString>
#include <QtWidgets/QWidget>
