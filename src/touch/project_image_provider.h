#pragma once

// Serves the project's images to a touch theme under the provider name
// "projectImages": "image://projectImages/<uuid>" shows the cached image of
// that UUID, never larger than 2048 pixels a side.

#include <QQuickImageProvider>

#include <memory>

namespace Touch {

class ImageCache;

class ProjectImageProvider : public QQuickImageProvider
{
public:
    static constexpr int MaxSide = 2048;

    explicit ProjectImageProvider(std::shared_ptr<const ImageCache> cache);
    ~ProjectImageProvider() override;

    // A null image (out-size 0 by 0) for an id that is no UUID or names no image.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    std::shared_ptr<const ImageCache> m_cache;
};

} // namespace Touch
