/*
 * Paints a crop over a picture as four striped bands around the clip rectangle and a two-coloured
 * outline on its edge. The image rectangle gives the bounds and the outer size of the bands, the
 * clip rectangle the hole between them, and paint reads both afresh. The bands are measured from
 * the item's origin, using the image's width and height.
 */
#include "plan/background_element_clip_item.h"

#include "pellin_core/gui/interface_scale.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>

namespace {

// Diagonal stripes, a quarter opaque, on a 16 x 16 tile.
QBrush stripes()
{
    QPixmap tile(16, 16);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setOpacity(0.25);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 16, 16), Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The band and the corner triangle continue each other across the tile's edges, so the stripes
    // repeat without a seam.
    painter.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(16, 0), QPointF(0, 16), QPointF(0, 8)}));
    painter.drawPolygon(QPolygonF({QPointF(16, 8), QPointF(16, 16), QPointF(8, 16)}));
    painter.end();
    return QBrush(tile);
}

} // namespace

BackgroundElementClipItem::BackgroundElementClipItem(QGraphicsItem* parent)
    : QGraphicsItem(parent), m_texture(stripes())
{
}

void BackgroundElementClipItem::setImageRect(const QRectF& rect)
{
    // Must come before the new rectangle is stored, because the scene still has to find the item
    // by its old bounds.
    prepareGeometryChange();
    m_image = rect;
}

void BackgroundElementClipItem::setClipRect(const QRect& rect)
{
    m_clip = rect;
    // The clip leaves the bounds alone, so a repaint is enough.
    update();
}

QRectF BackgroundElementClipItem::boundingRect() const
{
    return m_image;
}

QPainterPath BackgroundElementClipItem::shape() const
{
    return QPainterPath();
}

void BackgroundElementClipItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // A scaled pixel in item units: at zoom 2 and a scale of 1 this is 0.5.
    const double w = Pellin::dpiScaled(1) * (lod > 0 ? 1.0 / lod : 1.0);
    // The stripes stay fixed in screen pixels.
    QBrush brush = m_texture;
    brush.setTransform(painter->worldTransform().inverted());
    const QRectF outline(m_clip.left(), m_clip.top(), m_clip.width() - w / 2, m_clip.height() - w / 2);
    const double height = m_image.height();
    const double width = m_image.width();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    // Left and right take the full height, top and bottom just the gap between them; overlapping
    // bands would darken the corners.
    painter->drawRect(QRectF(0, 0, outline.left(), height));
    painter->drawRect(QRectF(outline.right(), 0, width - outline.right(), height));
    painter->drawRect(QRectF(outline.left(), 0, outline.width(), outline.top()));
    painter->drawRect(QRectF(outline.left(), outline.bottom(), outline.width(), height - outline.bottom()));

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(outline);
    painter->setPen(QPen(Qt::black, w, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(outline);
}
