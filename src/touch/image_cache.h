#pragma once

// The project's welcome-page images, decoded once when a project loads and
// served to the theme by the project image provider. Qt Quick asks for
// images from its loader threads while the GUI thread may clear or fill the
// cache, so every access takes the cache's lock.

#include <QImage>
#include <QUuid>

#include <map>
#include <mutex>

namespace Touch {

class ImageCache
{
public:
    // The largest image that is decoded: a picture whose header announces
    // more pixels is refused before any pixel memory is taken.
    static constexpr int MaxDecodedSide = 8192;
    static constexpr qint64 MaxDecodedPixels = 32LL * 1024 * 1024;

    // A copy; null when absent.
    QImage image(const QUuid& uuid) const;
    void store(const QUuid& uuid, const QImage& image);
    void clear();
    std::size_t size() const;

    // The image file's bytes decoded within the bounds above; null when they
    // are no image, are damaged or announce a larger picture.
    static QImage decode(const QByteArray& bytes);

private:
    mutable std::mutex m_mutex;
    std::map<QUuid, QImage> m_images;
};

} // namespace Touch
