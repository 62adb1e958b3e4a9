#include "TestFiles.h"

#include <QDir>

#include <cstring>

namespace testfiles {

TempWorkDir::TempWorkDir() : sPrevious(QDir::currentPath())
{
    bEntered = dir.isValid() && QDir::setCurrent(dir.path());
}

TempWorkDir::~TempWorkDir()
{
    if (bEntered)
        QDir::setCurrent(sPrevious);
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace testfiles
