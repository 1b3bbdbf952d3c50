#include "model/interfaces/theme_image_data.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int ImageIdCount = 200;

QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

} // namespace

// ---- ImageData ----

void ImageData::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_bytes.clear();
        m_digest.clear();
        return;
    }
    setData(file.readAll());
}

void ImageData::setData(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_digest = md5(m_bytes);
}

void ImageData::load(Archive::InStream& in)
{
    in >> m_bytes >> m_digest;
    if (m_digest.isEmpty())
        m_digest = md5(m_bytes);
    in >> m_number;
}

void ImageData::save(Archive::OutStream& out) const
{
    out << m_bytes << m_digest << qint32(m_number);
}

// ---- SharedImageData ----

void SharedImageData::load(Archive::InStream& in)
{
    // A loaded image is a value of its own, never written into a shared one.
    auto data = std::make_shared<ImageData>();
    Archive::readRecord(in, *data);
    m_data = std::move(data);
}

void SharedImageData::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, *m_data);
}

int addSharedImage(std::map<std::uint32_t, SharedImageData>& images, const SharedImageData& image)
{
    for (std::uint32_t id = 0; id < ImageIdCount; ++id) {
        if (images.count(id) == 0) {
            images.emplace(id, image);
            return static_cast<int>(id);
        }
    }
    return -1;
}

// ---- ThemeImageSourceLookup ----

ThemeImageSourceLookup::ThemeImageSourceLookup(const QUuid& resourceId, const QString& filePath, std::uint32_t mode)
    : m_resourceId(resourceId)
    , m_mode(mode)
{
    setFilePath(filePath);
}

ThemeImageSourceLookup::ThemeImageSourceLookup(const QString& filePath, std::uint32_t mode)
    : ThemeImageSourceLookup(QUuid(), filePath, mode)
{
}

void ThemeImageSourceLookup::setFilePath(const QString& path)
{
    m_filePath = path;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // Only the digest is kept: the content is hashed as it is read.
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (hash.addData(&file))
        m_digest = hash.result();
}

bool ThemeImageSourceLookup::isAvailable() const
{
    if (!m_resourceId.isNull())
        return true;
    return !m_filePath.isEmpty() && QFileInfo::exists(m_filePath);
}

void ThemeImageSourceLookup::clear()
{
    *this = ThemeImageSourceLookup();
}

void ThemeImageSourceLookup::load(Archive::InStream& in)
{
    quint8 mode = 0;
    in >> m_resourceId >> m_filePath >> mode >> m_digest;
    m_mode = mode;
}

void ThemeImageSourceLookup::save(Archive::OutStream& out) const
{
    out << m_resourceId << m_filePath << quint8(m_mode & 0xFF) << m_digest;
}
