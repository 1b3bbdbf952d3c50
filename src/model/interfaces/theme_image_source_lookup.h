#pragma once

// Where a theme image comes from: a project resource (a non-null resource id)
// or a file, with the MD5 digest of the content last read. Stream form:
// QUuid resource id, string path, uint8 mode, byte-array digest.

#include "archive/record_code.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ThemeImageSourceLookup
{
public:
    ARCHIVE_RECORD_CODE(ThemeImageSourceLookup, 711)

    ThemeImageSourceLookup() = default;
    ThemeImageSourceLookup(const QUuid& resourceId, const QString& filePath, std::uint32_t mode);
    ThemeImageSourceLookup(const QString& filePath, std::uint32_t mode);

    const QUuid& getResourceId() const { return m_resourceId; }
    void setResourceId(const QUuid& id) { m_resourceId = id; }
    const QString& getFilePath() const { return m_filePath; }
    // Stores the path and, when the file can be read, the digest of its
    // content; an unreadable file keeps the former digest.
    void setFilePath(const QString& path);
    std::uint32_t getMode() const { return m_mode; }
    void setMode(std::uint32_t mode) { m_mode = mode; }
    const QByteArray& getDigest() const { return m_digest; }

    // A resource is always available; a file only while it exists.
    bool isAvailable() const;
    void clear();

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const ThemeImageSourceLookup&) const = default;

private:
    QUuid m_resourceId;
    QString m_filePath;
    std::uint32_t m_mode = 0;
    QByteArray m_digest;
};
