#pragma once

// The images of touch-interface themes. Themes of archive version 694 and
// older held each image by value (ImageData, shared through SharedImageData);
// later themes only name where an image comes from (ThemeImageSourceLookup)
// and keep a digest of its content to notice changes.

#include "archive/record_code.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The content of an image file with its MD5 digest. Stream form: bytes,
// digest, int32 number.
class ImageData
{
public:
    ARCHIVE_RECORD_CODE(ImageData, 158)

    // The whole content of the file and its digest; both empty when the file
    // cannot be read. The number stays.
    void loadFile(const QString& path);
    // Replaces the bytes and recomputes the digest.
    void setData(const QByteArray& bytes);

    const QByteArray& getData() const { return m_bytes; }
    const QByteArray& getDigest() const { return m_digest; }
    std::int32_t getNumber() const { return m_number; }
    void setNumber(std::int32_t number) { m_number = number; }

    // An empty stored digest is computed from the bytes; a stored one is kept as read.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const ImageData&) const = default;

private:
    QByteArray m_bytes;
    QByteArray m_digest;
    std::int32_t m_number = 0;
};

// One image shared by its holders: copies share the same ImageData. Stream
// form: the ImageData between tags 158.
class SharedImageData
{
public:
    ARCHIVE_RECORD_CODE(SharedImageData, 159)

    SharedImageData() : m_data(std::make_shared<ImageData>()) {}
    explicit SharedImageData(std::shared_ptr<ImageData> data) : m_data(std::move(data)) {}

    const ImageData& data() const { return *m_data; }
    const std::shared_ptr<ImageData>& shared() const { return m_data; }
    // A new value holding a deep copy of the image.
    SharedImageData detach() const { return SharedImageData(std::make_shared<ImageData>(*m_data)); }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

private:
    std::shared_ptr<ImageData> m_data;
};

// Files a further share of the image under the lowest id from 0 that the map
// does not hold and returns it; ids run from 0 to 199, and with all of them
// taken the map is unchanged and the result is -1.
int addSharedImage(std::map<std::uint32_t, SharedImageData>& images, const SharedImageData& image);

// Where a theme image comes from: a project resource (a non-null resource id)
// or a file, with the MD5 digest of the content last read. Stream form:
// QUuid resource id, string path, uint8 mode, byte-array digest.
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
