// Includes a Gui class header.
#include <vector>
#include <QColor>
