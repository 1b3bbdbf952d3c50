/*
 * Reads an image file into a pixmap and works out where to draw it. setImage and setFitMode change
 * the state and emit invalidated with the area covered before and after; painting and the
 * rectangle queries then use the stored pixmap, its size and the fit mode without touching the
 * file.
 */
#include "pellin_widgets/image_layer.h"

#include "pellin_core/geometry.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

ImageLayer::ImageLayer(QObject* parent)
    : CompositableLayer(parent)
{
}

void ImageLayer::setImage(const QString& fileName, const QRect& clipRect)
{
    // Name and clip are stored before reading, so a file that could not be read is not tried again
    // by the same call.
    if (fileName == m_fileName && clipRect == m_clipRect)
        return;
    // Taken before anything changes, so that the former image's area is repainted even when the
    // new one cannot be read.
    const QRectF old = rect();
    m_fileName = fileName;
    m_clipRect = clipRect;

    m_pixmap = QPixmap();
    m_imageSize = QSize(-1, -1);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        // QImageReader refuses images beyond its allocation limit, so a hostile
        // file cannot make us allocate without bound.
        QImageReader reader(fileName);
        reader.setDecideFormatFromContent(true);
        if (!clipRect.isNull())
            reader.setClipRect(clipRect);
        const QImage image = reader.read();
        if (!image.isNull()) {
            m_pixmap = QPixmap::fromImage(image);
            m_imageSize = image.size();
        }
    }
    emit invalidated(old.united(rect()));
}

void ImageLayer::setFitMode(int mode)
{
    if (mode == m_fitMode)
        return;
    const QRectF old = rect();
    m_fitMode = mode;
    const QRectF now = rect();
    if (now != old)
        emit invalidated(old.united(now));
}

// The placement of modes 1 to 3; null for other modes and without an image.
QRectF ImageLayer::fittedRect() const
{
    const QRectF layer = getStoredRect();
    switch (m_fitMode) {
    case Fit:
    case Fill: {
        if (!m_imageSize.isValid())
            return QRectF();
        QRectF placed(QPointF(0, 0), QSizeF(m_imageSize));
        Pellin::scaleRect(layer, m_fitMode == Fit ? Pellin::ScaleMode::Fit : Pellin::ScaleMode::Fill, placed);
        return placed;
    }
    case Stretch:
        return layer;
    default:
        return QRectF();
    }
}

QRectF ImageLayer::imageRect() const
{
    if (m_fitMode == NaturalSize)
        return m_imageSize.isValid() ? QRectF(QPointF(0, 0), QSizeF(m_imageSize)) : QRectF();
    return fittedRect();
}

QRectF ImageLayer::rect() const
{
    if (m_fitMode == NaturalSize) {
        if (!m_imageSize.isValid())
            return QRectF();
        // A layer rectangle of 100 by 50 at the position and an image of 200 by 30 give 100 by 30.
        return getStoredRect().intersected(QRectF(getPosition(), QSizeF(m_imageSize)));
    }
    return fittedRect();
}

void ImageLayer::paint(QPainter& painter)
{
    if (m_pixmap.isNull())
        return;
    const QRectF target = imageRect();
    if (target.isNull())
        return;
    painter.drawPixmap(target.toRect(), m_pixmap);
}
