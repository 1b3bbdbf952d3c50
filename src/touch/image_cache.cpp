/*
 * Keeps images by UUID behind one mutex and turns encoded bytes into images within fixed limits.
 * decode is static and uses neither the map nor the lock, so a slow decode does not hold up
 * readers; its result enters the cache only through store.
 */
#include "touch/image_cache.h"

#include <QBuffer>
#include <QImageReader>

namespace Touch {

QImage ImageCache::image(const QUuid& uuid) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_images.find(uuid);
    return found == m_images.end() ? QImage() : found->second;
}

void ImageCache::store(const QUuid& uuid, const QImage& image)
{
    const std::lock_guard lock(m_mutex);
    m_images[uuid] = image;
}

void ImageCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_images.clear();
}

std::size_t ImageCache::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_images.size();
}

QImage ImageCache::decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    // The header's size decides before anything is decoded.
    const QSize size = reader.size();
    // The product is taken in 64 bits. A picture of 8192 by 8192 passes both side checks but has
    // 67,108,864 pixels, above the limit of 33,554,432, and is refused.
    if (!size.isValid() || size.width() > MaxDecodedSide || size.height() > MaxDecodedSide ||
        static_cast<qint64>(size.width()) * size.height() > MaxDecodedPixels)
        return {};
    QImage image;
    if (!reader.read(&image) || image.size() != size)
        return {};
    return image;
}

} // namespace Touch
