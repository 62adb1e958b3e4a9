// Includes a Gui class header.
#include <QColor>
#include <vector>
