// Shared by the libFuzzer targets: a scratch file for inputs that must come from disk, the
// check that stops a run with a message when a property does not hold, and a plain
// reference reader over a whole input: lines split at CR LF, LF or a lone CR after an
// optional byte-order mark, each decoded as strict UTF-8.
#pragma once

#include "runtime/ZError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

namespace fuzz {

// Aborts with the property and the input's context, which libFuzzer then saves as a crash.
[[noreturn]] inline void fail(const char *property, const QString &context)
{
    std::fprintf(stderr, "property failed: %s\n  %s\n", property,
                 context.left(2000).toUtf8().constData());
    std::abort();
}

#define FUZZ_CHECK(condition, context)                                                             \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzz::fail(#condition, (context));                                                   \
    } while (false)

// A file of this process's own, in memory (/dev/shm) where there is such a place: on a disk
// file system each rewrite would wait for the disk. Every call rewrites it.
inline QString scratchFile(const uint8_t *data, size_t size)
{
    static const std::string path = [] {
        const char *dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/zorvik-fuzz-" + std::to_string(getpid()) + ".txt";
    }();
    static const int removeAtExit = std::atexit([] { std::remove(path.c_str()); });
    (void)removeAtExit;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        fail("scratch file written", QString::fromStdString(path));
    return QString::fromStdString(path);
}

inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); nullopt for
// bytes that are not UTF-8.
inline std::optional<QString> decodeStrict(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = uchar(bytes[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, cp = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + extra >= bytes.size() && extra > 0)
            return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto c = uchar(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return std::nullopt;
        if (cp > 0xFFFF)
            text += QChar(QChar::highSurrogate(cp)), text += QChar(QChar::lowSurrogate(cp));
        else
            text += QChar(char16_t(cp));
        i += 1 + extra;
    }
    return text;
}

inline QList<QByteArray> referenceLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        p += 3;
    while (p < end) {
        const char *stop = p;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        lines << QByteArray(p, stop - p);
        if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n')
            ++stop;
        p = stop + 1;
    }
    return lines;
}

// The reference reader: lines in order, the empty text past the end, and an encoding
// error for a line that is not UTF-8.
struct Lines
{
    QList<QByteArray> lines;
    qsizetype next = 0;
    QString read()
    {
        if (next >= lines.size())
            return QString();
        const std::optional<QString> text = decodeStrict(lines[next++]);
        if (!text)
            throw ZError::noMapping();
        return *text;
    }
    bool end() const { return next >= lines.size(); }
};

} // namespace fuzz
