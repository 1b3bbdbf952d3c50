/*
 * Turns an id into a cached image scaled to fit the requested size or, without a usable request,
 * the image's own capped size.
 */
#include "touch/project_image_provider.h"

#include "touch/image_cache.h"

#include <QUuid>

#include <algorithm>

namespace Touch {

ProjectImageProvider::ProjectImageProvider(std::shared_ptr<const ImageCache> cache)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_cache(std::move(cache))
{
}

ProjectImageProvider::~ProjectImageProvider() = default;

QImage ProjectImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QUuid uuid = QUuid::fromString(id);
    const QImage image = uuid.isNull() || !m_cache ? QImage() : m_cache->image(uuid);
    const QSize natural(std::min(image.width(), MaxSide), std::min(image.height(), MaxSide));
    const QSize target = requestedSize.width() < 1 || requestedSize.height() < 1
                             ? natural
                             : QSize(std::min(requestedSize.width(), MaxSide), std::min(requestedSize.height(), MaxSide));
    // Written before the null check, so a missing image still reports 0 by 0.
    if (size)
        *size = natural;
    if (image.isNull())
        return image;
    // Fits the image inside the target: 4096 by 1024 with a target of 2048 by 1024 becomes 2048 by
    // 512.
    return image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace Touch
