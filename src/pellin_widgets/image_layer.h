#pragma once

// A background layer showing an image file, whole or a clipped part of it,
// decoded once into a pixmap when the file or clip changes and fitted into the
// layer's rectangle by its fit mode. Painting only scales.

#include "pellin_widgets/compositable_layer.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class ImageLayer : public CompositableLayer
{
    Q_OBJECT

public:
    enum FitMode : int {
        NaturalSize = 0, // at the layer's position, clipped to its rectangle
        Fit = 1,         // inside the rectangle, aspect kept, centred
        Fill = 2,        // covering the rectangle, aspect kept, centred
        Stretch = 3,     // the whole rectangle
    };

    explicit ImageLayer(QObject* parent = nullptr);

    // A null clip reads the whole image. The same file and clip again do nothing.
    void setImage(const QString& fileName, const QRect& clipRect);
    void setFileName(const QString& fileName) { setImage(fileName, m_clipRect); }
    void setClipRect(const QRect& clipRect) { setImage(m_fileName, clipRect); }
    void setFitMode(int mode);

    const QString& getFileName() const { return m_fileName; }
    const QRect& getClipRect() const { return m_clipRect; }
    const QPixmap& getPixmap() const { return m_pixmap; }
    // (-1, -1) when no image could be read.
    const QSize& getImageSize() const { return m_imageSize; }
    int getFitMode() const { return m_fitMode; }

    // Where the image is drawn; the natural size sits at the scene origin.
    QRectF imageRect() const;

    QRectF rect() const override;
    void paint(QPainter& painter) override;

private:
    QRectF fittedRect() const;

    QString m_fileName;
    QRect m_clipRect;
    QPixmap m_pixmap;
    QSize m_imageSize{-1, -1};
    int m_fitMode = NaturalSize;
};
