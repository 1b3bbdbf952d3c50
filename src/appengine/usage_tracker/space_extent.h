#pragma once

// The bounding rectangle, in a space's coordinates, of what the space holds
// directly: the outlines of its child spaces placed at their locations, and
// the positions of its fixture instances, scenes and stations. The space's own
// outline, its Off scene (never drawn where it stands) and deeper content take
// no part. Reads committed objects.

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <limits>

class SpaceExtent
{
public:
    explicit SpaceExtent(std::uint32_t space);

    // The null rectangle when nothing was added.
    QRectF toRect() const;
    // Nothing was added: unlike a rectangle of one point, which is null too.
    bool empty() const;

private:
    void add(const QPointF& point);

    double m_minX = std::numeric_limits<double>::max();
    double m_maxX = -std::numeric_limits<double>::max();
    double m_minY = std::numeric_limits<double>::max();
    double m_maxY = -std::numeric_limits<double>::max();
};
