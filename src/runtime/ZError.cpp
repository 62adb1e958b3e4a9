/*
 * Builds the ZError values that carry every file and conversion failure. Each factory pairs a kind
 * with a fixed message pattern, and the file messages name the file as FullPath resolves it. The
 * constructor makes the UTF-8 copy once, so what() returns a pointer that stays valid as long as
 * the error lives. kindName gives the kind's name for the last-chance report, and WithFullStop
 * prepares a message for display.
 */
#include "ZError.h"

#include <QDir>

ZError::ZError(ErrorKind kind, QString message)
    : Kind(kind), sMessage(std::move(message)), Utf8(sMessage.toUtf8())
{
}

QString ZError::kindName() const
{
    switch (Kind) {
    case ErrorKind::FileOpen:
        return QStringLiteral("FileOpenError");
    case ErrorKind::FileRead:
        return QStringLiteral("FileReadError");
    case ErrorKind::FileCreate:
        return QStringLiteral("FileCreateError");
    case ErrorKind::FileWrite:
        return QStringLiteral("FileWriteError");
    case ErrorKind::Convert:
        return QStringLiteral("ConvertError");
    case ErrorKind::Encoding:
        return QStringLiteral("EncodingError");
    }
    // Reached only for a value outside the enumeration.
    return QStringLiteral("Error");
}

QString FullPath(const QString &fileName)
{
    // Worked example: "data/../a.txt" with "/home/u" as the working directory gives
    // "/home/u/a.txt". Symbolic links are not resolved.
    return QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
}

ZError ZError::cannotOpen(const QString &fileName, const QString &reason)
{
    // Substituting both values in one arg call keeps a "%2" inside the path from being replaced by
    // the reason.
    return ZError(ErrorKind::FileOpen,
                  QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(fileName), reason));
}

ZError ZError::cannotRead(const QString &fileName, const QString &reason)
{
    return ZError(ErrorKind::FileRead,
                  QStringLiteral("Cannot read file \"%1\". %2").arg(FullPath(fileName), reason));
}

ZError ZError::cannotCreate(const QString &fileName, const QString &reason)
{
    return ZError(ErrorKind::FileCreate,
                  QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(fileName), reason));
}

ZError ZError::cannotWrite(const QString &fileName, const QString &reason)
{
    return ZError(ErrorKind::FileWrite,
                  QStringLiteral("Cannot write file \"%1\". %2").arg(FullPath(fileName), reason));
}

ZError ZError::notAFloat(const QString &text)
{
    return ZError(ErrorKind::Convert,
                  QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

ZError ZError::notAnInteger(const QString &text)
{
    return ZError(ErrorKind::Convert,
                  QStringLiteral("'%1' is not a valid integer value").arg(text));
}

ZError ZError::noMapping()
{
    return ZError(ErrorKind::Encoding,
                  QStringLiteral("No mapping for the Unicode character exists in the target "
                                 "multi-byte code page"));
}

QString WithFullStop(const QString &message)
{
    // A message ending in a letter gets a full stop. One ending in ".", "!" or ")" is left as it
    // is, since those characters do not come after ".".
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
