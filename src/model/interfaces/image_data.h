#pragma once

// The content of an image file with its MD5 digest, as themes of archive
// version 694 and older held their images (later themes name where an image
// comes from: ThemeImageSourceLookup). Stream form: bytes,
// digest, int32 number.

#include "archive/record_code.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
