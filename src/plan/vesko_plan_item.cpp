/*
 * Draws the round badge and keeps its tint and drag state, leaving the inner content, the hover
 * test and the placing to subclasses. Changes of tint or drag state ask for a repaint, and paint
 * then layers fill, content, hover ring and outline in that order. The badge is placed while it is
 * still outside the new scene, as with fixture items.
 */
#include "plan/vesko_plan_item.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/vesko_style.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

VeskoPlanItem::VeskoPlanItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    // Hits are tested against the disc, so a click in a corner of the bounding square misses the
    // badge.
    m_shape.addEllipse(m_bounds);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

VeskoPlanItem::~VeskoPlanItem() = default;

QVariant VeskoPlanItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The value is null when the badge leaves a scene, and then there is nowhere to place it.
    if (change == ItemSceneChange)
        if (const auto* plan = value.value<QGraphicsScene*>())
            placeIn(plan);
    return QGraphicsItem::itemChange(change, value);
}

QColor VeskoPlanItem::tintOf(std::uint32_t rgba)
{
    if (rgba == 0)
        return QColor(Qt::white);
    const QColor colour = QColor::fromRgba(rgba);
    // A channel of 80 becomes 20 + 191.25, rounded to 211. The alpha of the colour is ignored.
    const auto channel = [](int value) { return int(std::lround(0.25 * value + 0.75 * 255)); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

void VeskoPlanItem::setSpaceColour(std::uint32_t rgba)
{
    m_tint = tintOf(rgba);
    update();
}

void VeskoPlanItem::setDragging(bool dragging)
{
    // Subclasses hear draggingChanged only on a real change, so repeated calls are harmless.
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    setOpacity(dragging ? 0.25 : 1.0);
    draggingChanged(dragging);
    update();
}

QBrush VeskoPlanItem::fillBrush() const
{
    if (!m_dragging && isSelected()) {
        const QPalette palette = scene() ? scene()->palette() : QPalette();
        return palette.brush(QPalette::Highlight);
    }
    return QBrush(m_tint.isValid() ? m_tint : QColor(Qt::white));
}

void VeskoPlanItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Pen widths are divided by the zoom to stay constant on screen: a 3 pixel ring at zoom 0.5 is
    // 6 units wide.
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    const double d = Pellin::dpiScaled(0.5);
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);

    painter->setPen(Qt::NoPen);
    painter->setBrush(fillBrush());
    painter->drawEllipse(m_bounds.adjusted(d, d, -d, -d));
    // The subclass starts with no pen and the fill brush set. It may change both, as every later
    // step sets its own and the caller's are restored at the end.
    paintContent(painter, m_content);
    if (!m_dragging && isHovered()) {
        const auto* style = scene() ? qobject_cast<const VeskoStyle*>(scene()->style()) : nullptr;
        const QColor ring = style ? style->colour(VeskoStyle::Positive) : QColor(Qt::green);
        painter->setPen(QPen(ring, Pellin::dpiScaled(3) / lod));
        painter->setBrush(Qt::NoBrush);
        // Half a pen width plus one screen pixel, which keeps the ring inside the black outline
        // drawn after it.
        const double inset = 1.0 / lod + d;
        painter->drawEllipse(m_bounds.adjusted(inset, inset, -inset, -inset));
    }
    painter->setPen(QPen(Qt::black, Pellin::dpiScaled(1) / lod));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(m_bounds.adjusted(d, d, -d, -d));

    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}
