#pragma once

// The crop of a background picture: everything of the picture outside the
// kept rectangle is shaded with diagonal stripes that keep their density on
// screen at any zoom, and the kept rectangle is outlined. Its shape is empty,
// so it never takes a mouse press from the handles or the scene.

#include <QBrush>
#include <QGraphicsItem>
#include <QRect>
#include <QRectF>

class BackgroundElementClipItem : public QGraphicsItem
{
public:
    explicit BackgroundElementClipItem(QGraphicsItem* parent = nullptr);

    void setImageRect(const QRectF& rect);
    const QRect& clipRect() const { return m_clip; }
    void setClipRect(const QRect& rect);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF m_image;
    QRect m_clip;
    QBrush m_texture;
};
