#include "TextFiles.h"

#include "ZError.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
constexpr qsizetype BufferSize = 4096;
const QByteArray Utf8Bom("\xEF\xBB\xBF");
} // namespace

LineReader::LineReader(const QString &fileName) : m_file(fileName)
{
    if (QFileInfo(fileName).isDir())
        throw ZError::cannotOpen(fileName, QStringLiteral("Is a directory"));
    if (!m_file.open(QIODevice::ReadOnly))
        throw ZError::cannotOpen(fileName, m_file.errorString());
    fill();
    if (m_buffer.size() < Utf8Bom.size() && !m_eof)
        fill();
    if (m_buffer.startsWith(Utf8Bom))
        m_pos = Utf8Bom.size();
}

bool LineReader::fill()
{
    if (m_eof)
        return false;
    const QByteArray more = m_file.read(BufferSize);
    if (more.isEmpty()) {
        m_eof = true;
        return false;
    }
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    m_buffer.append(more);
    return true;
}

bool LineReader::endOfStream()
{
    if (m_pos < m_buffer.size())
        return false;
    return !fill();
}

QString LineReader::readLine()
{
    qsizetype scanned = m_pos;
    for (;;) {
        qsizetype end = scanned;
        while (end < m_buffer.size() && m_buffer[end] != '\r' && m_buffer[end] != '\n')
            ++end;
        if (end == m_buffer.size()) {
            const qsizetype offset = end - m_pos;
            if (fill()) {
                scanned = m_pos + offset;
                continue;
            }
            end = m_buffer.size();
        }
        const QByteArray bytes = m_buffer.mid(m_pos, end - m_pos);
        qsizetype next = end;
        if (next < m_buffer.size()) {
            const bool cr = m_buffer[next] == '\r';
            ++next;
            if (cr) {
                if (next == m_buffer.size()) {
                    const qsizetype offset = next - m_pos;
                    if (fill())
                        next = m_pos + offset;
                }
                if (next < m_buffer.size() && m_buffer[next] == '\n')
                    ++next;
            }
        }
        m_pos = next;
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless
                                                          | QStringConverter::Flag::ConvertInitialBom);
        QString line = decoder.decode(bytes);
        if (decoder.hasError())
            throw ZError::noMapping();
        return line;
    }
}

void writeTextFile(const QString &fileName, const QStringList &lines)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        throw ZError::cannotCreate(fileName, QStringLiteral("Is a directory"));
    if (info.exists() && !info.isWritable())
        throw ZError::cannotCreate(fileName, QStringLiteral("Permission denied"));

    QSaveFile file(fileName);
    // A writable file in a directory that takes no new files is still written, in place.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write (disk full, file size limit) shows in write()
    // itself; a buffered QSaveFile can report success for a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ZError::cannotCreate(fileName, file.errorString());
    QByteArray bytes = Utf8Bom;
    for (const QString &line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n");
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            throw ZError::cannotWrite(fileName, file.errorString()); // the temporary file is discarded
        written += n;
    }
    if (!file.commit())
        throw ZError::cannotWrite(fileName, file.errorString());
}
