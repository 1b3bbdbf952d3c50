/*
 * Holds a layer's geometry and appearance, and answers each real change with one signal naming the
 * area to repaint. Setting a value it already has emits nothing.
 */
#include "pellin_widgets/compositable_layer.h"

#include <algorithm>

CompositableLayer::CompositableLayer(QObject* parent)
    : QObject(parent)
{
}

QRectF CompositableLayer::rect() const
{
    return getStoredRect();
}

void CompositableLayer::setPosition(const QPointF& position)
{
    if (position == m_position) // fuzzy
        return;
    // The old area is taken before the change, so the union also repaints what the layer leaves. A
    // 10 by 10 layer moved from (0, 0) to (20, 0) reports 30 by 10.
    const QRectF old = rect();
    m_position = position;
    emit invalidated(old.united(rect()));
}

void CompositableLayer::setSize(const QSizeF& size)
{
    if (size == m_size)
        return;
    const QRectF old = rect();
    m_size = size;
    emit invalidated(old.united(rect()));
}

void CompositableLayer::setRect(const QRectF& rect)
{
    if (rect == getStoredRect())
        return;
    // Position and size change together under a single signal; the parameter hides the method,
    // hence this->.
    const QRectF old = this->rect();
    m_position = rect.topLeft();
    m_size = rect.size();
    emit invalidated(old.united(this->rect()));
}

void CompositableLayer::setOpacity(double opacity)
{
    // NaN compares false everywhere: treat it as transparent.
    const double clamped = opacity >= 0.0 ? std::min(opacity, 1.0) : 0.0;
    if (clamped == m_opacity)
        return;
    m_opacity = clamped;
    emit invalidated(rect());
}

void CompositableLayer::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit invalidated(rect());
}

void CompositableLayer::setCompositionMode(int mode)
{
    // The range check keeps the stored int convertible to the painter's enum.
    if (mode < QPainter::CompositionMode_SourceOver || mode > QPainter::RasterOp_NotDestination)
        return;
    if (mode == m_compositionMode)
        return;
    m_compositionMode = mode;
    emit invalidated(getStoredRect());
}
