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

bool copyDataFiles(const QString &sDataDir)
{
    const QDir source(sDataDir);
    for (const QString &sFile : source.entryList({QStringLiteral("*.txt")}, QDir::Files))
        if (!QFile::copy(source.filePath(sFile), sFile) ||
            !QFile::setPermissions(sFile, QFile::ReadOwner | QFile::WriteOwner))
            return false;
    return true;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace testfiles
