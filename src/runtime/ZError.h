// The error kinds the program raises, with the messages the user sees.
// Every failure of a file operation or of a number conversion is thrown as a ZError;
// the window reports it (see window/Zorvik.cpp) and the program entry turns one thrown at
// start-up into the last-chance report.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

enum class ErrorKind { FileOpen, FileRead, FileCreate, FileWrite, Convert, Encoding };

class ZError : public std::exception
{
public:
    ZError(ErrorKind kind, QString message);

    ErrorKind kind() const noexcept { return Kind; }
    const QString &message() const noexcept { return sMessage; }
    // The kind's name as the last-chance report shows it ("FileOpenError", ...).
    QString kindName() const;
    const char *what() const noexcept override { return Utf8.constData(); }

    // "Cannot open file "<full path>". <reason>"
    static ZError cannotOpen(const QString &fileName, const QString &reason);
    // "Cannot read file "<full path>". <reason>"
    static ZError cannotRead(const QString &fileName, const QString &reason);
    // "Cannot create file "<full path>". <reason>"
    static ZError cannotCreate(const QString &fileName, const QString &reason);
    // "Cannot write file "<full path>". <reason>"
    static ZError cannotWrite(const QString &fileName, const QString &reason);
    // "'<text>' is not a valid floating point value"
    static ZError notAFloat(const QString &text);
    // "'<text>' is not a valid integer value"
    static ZError notAnInteger(const QString &text);
    // Bytes that are not UTF-8.
    static ZError noMapping();

private:
    ErrorKind Kind;
    QString sMessage;
    QByteArray Utf8;
};

// The full path shown in file messages: the name resolved against the working directory.
QString FullPath(const QString &fileName);

// The text a message box shows for an error message: a full stop is appended when the
// message's last character comes after "." in character-code order.
QString WithFullStop(const QString &message);
