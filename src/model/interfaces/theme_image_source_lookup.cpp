#include "model/interfaces/theme_image_source_lookup.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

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
