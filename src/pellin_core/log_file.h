#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QFile;
class QTextStream;

// A log callback that appends every line of the log bus to a file, each
// preceded by the local date and time. Installed only while the file is open;
// a file that cannot be opened leaves the object inert.
class LogFile
{
public:
    LogFile(const QString& path, bool append);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const;

    static void callback(std::uint32_t code, std::int64_t time, const char* text, void* user);
    void callback(std::uint32_t code, std::int64_t time, const char* text);

private:
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QTextStream> m_stream;
};
