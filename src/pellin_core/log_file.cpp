/*
 * Connects one file to the log bus: the constructor registers the object itself as the user
 * pointer, and the static callback turns that pointer back into a call on the object. Lines arrive
 * under the bus's mutex, so writes from several threads do not mix.
 */
#include "pellin_core/log_file.h"

#include "pellin_core/logging.h"

#include <QFile>
#include <QTextStream>

#include <ctime>

LogFile::LogFile(const QString& path, bool append)
    : m_file(std::make_unique<QFile>())
    , m_stream(std::make_unique<QTextStream>())
{
    m_file->setFileName(path);
    // WriteOnly without Append empties an existing file.
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (append)
        mode |= QIODevice::Append;
    if (m_file->open(mode)) {
        m_stream->setDevice(m_file.get());
        Logging::installLogCallback(&LogFile::callback, this);
    }
}

LogFile::~LogFile()
{
    // Comes first: removal waits for the mutex held while callbacks run, so afterwards no line can
    // reach the stream or file being taken down.
    Logging::removeLogCallback(&LogFile::callback, this);
    m_stream->setDevice(nullptr);
    m_file->close();
}

bool LogFile::isOpen() const
{
    return m_file->isOpen();
}

void LogFile::callback(std::uint32_t code, std::int64_t time, const char* text, void* user)
{
    static_cast<LogFile*>(user)->callback(code, time, text);
}

void LogFile::callback(std::uint32_t, std::int64_t time, const char* text)
{
    if (!m_file->isOpen())
        return;
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[20];
    // When strftime returns 0 the buffer's content is unspecified, so it is made an empty string
    // before use.
    if (std::strftime(stamp, sizeof stamp, "%x %X", &local) == 0)
        stamp[0] = '\0';
    *m_stream << stamp << " - " << QString::fromUtf8(text);
    m_stream->flush();
}
