#pragma once

// Point comparisons of the space commands: two coordinates are equal within
// a relative tolerance of 1e-12, or an absolute one when either is 0, so
// that an outline or a position read back from the archive compares equal
// to the one written.

#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace SpacePoints {

inline bool sameCoordinate(double a, double b)
{
    constexpr double Tolerance = 1e-12;
    if (a == 0 || b == 0)
        return std::abs(a - b) <= Tolerance;
    return std::abs(a - b) <= Tolerance * std::min(std::abs(a), std::abs(b));
}

inline bool samePoint(const QPointF& a, const QPointF& b)
{
    return sameCoordinate(a.x(), b.x()) && sameCoordinate(a.y(), b.y());
}

inline bool sameOutline(const QPolygonF& a, const std::vector<QPointF>& b)
{
    return std::size_t(a.size()) == b.size() && std::equal(a.begin(), a.end(), b.begin(), samePoint);
}

} // namespace SpacePoints
