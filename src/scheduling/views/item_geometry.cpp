/*
 * Turns a viewport point into a cell and a fraction within it through the inverse view transform,
 * then into a lane, and picks the item that the cache holds in that slot. Lanes lie side by side
 * across the time axis, either sharing the cell's room or having a fixed thickness. A hit in a
 * margin is checked last, against the extent of the item found. The cache is borrowed: it may be
 * null and must outlive its use here.
 */
#include "scheduling/views/item_geometry.h"

#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <algorithm>
#include <cmath>

namespace Scheduling::Views {

ItemGeometry::ItemGeometry(std::shared_ptr<const ViewTransform> transform, const ItemCache* cache)
    : m_transform(std::move(transform)), m_cache(cache)
{
}

Item* ItemGeometry::itemAt(QPointF position) const
{
    if (!m_cache || !m_transform || !m_transform->isInvertible())
        return nullptr;
    const QSizeF unit = m_transform->unitSize();
    if (!(unit.width() > 0.0) || !(unit.height() > 0.0))
        return nullptr;
    const QPointF p = m_transform->inverse().map(position - QPointF(m_transform->origin()));
    // Written as negated comparisons so that NaN is refused too, along with points exactly on the
    // grid's top or left border.
    if (!(p.x() > 0.0) || !(p.y() > 0.0))
        return nullptr;
    const double cellX = std::floor(p.x());
    const double cellY = std::floor(p.y());
    // Must come before the casts below, because converting a double beyond the int range is
    // undefined.
    if (cellX > 2147483647.0 || cellY > 2147483647.0)
        return nullptr;
    const QPoint cell(static_cast<int>(cellX), static_cast<int>(cellY));
    const QPointF fraction(p.x() - cellX, p.y() - cellY);

    const std::vector<Item*> bySlot = m_cache->slotsAt(cell);
    if (bySlot.empty())
        return nullptr;
    // As many slots as the renderer draws: those beyond the limit are hidden.
    const int shown = std::min(static_cast<int>(bySlot.size()), m_transform->laneLimit());
    const int lane = laneAt(fraction, shown);
    // A point past the last lane can yield a number at or above the lanes shown, so the range is
    // checked before the slot is read; a slot may also be null.
    if (lane < 0 || lane >= shown || !bySlot[lane])
        return nullptr;
    Item* item = bySlot[lane];
    const int bands = marginBands(fraction);
    if (bands != NoBand && !acceptsBands(bands, *item, cell))
        return nullptr;
    return item;
}

Item* ItemGeometry::interactiveItemAt(QPoint position) const
{
    Item* item = itemAt(QPointF(position));
    return item && item->interactive ? item : nullptr;
}

int ItemGeometry::laneAt(QPointF fraction, int laneCount) const
{
    // The lane count matters for shared lanes only; a fixed thickness works out its own count from
    // the room in the cell.
    return m_transform->hasFixedItemThickness() ? fixedLane(fraction) : sharedLane(fraction, laneCount);
}

int ItemGeometry::sharedLane(QPointF fraction, double laneCount) const
{
    const ViewTransform& t = *m_transform;
    const int laneAxis = m_cache ? m_cache->lineOrientation() : Qt::Horizontal;
    const double spacing = t.itemSpacing();
    double thickness = t.fixedItemThickness();
    if (!t.hasFixedItemThickness()) {
        if (!(laneCount > 0.0))
            return -1;
        // There is one gap fewer than lanes: a cross length of 92 with 2 lanes and a spacing of 4
        // gives (92 - 4) / 2 = 44 per lane and a pitch of 48.
        thickness = (t.crossLength(laneAxis) - (laneCount - 1.0) * spacing) / laneCount;
    }
    const double pitch = thickness + spacing;
    if (!(pitch > 0.0) || !(thickness > 0.0))
        return -1; // lanes of no width hold nothing
    const QMarginsF margins = t.itemMargins();
    const double pos = laneAxis == Qt::Horizontal ? t.unitSize().width() * fraction.x() - margins.left()
                                                  : t.unitSize().height() * fraction.y() - margins.top();
    // With a thickness of 44 and a spacing of 4, position 50 gives 1.04 and so lane 1, while 45
    // gives 0.94, above the limit of 1 - 4 / 48 = 0.92, and lies in the gap. Position 48 leaves a
    // rest of 0 and counts as a boundary. Before the first lane the quotient is negative, and
    // trunc leaves a rest that is not positive, so the point is refused.
    const double q = pos / pitch;
    const double whole = std::trunc(q);
    const double rest = q - whole;
    if (rest > 0.0 && rest < 1.0 - spacing / pitch && whole < 2147483647.0)
        return static_cast<int>(whole);
    return -1;
}

int ItemGeometry::fixedLane(QPointF fraction) const
{
    const ViewTransform& t = *m_transform;
    // The count of 1 has no effect here, since sharedLane ignores it when the thickness is fixed.
    // Without a lane limit, a lane cut off by the cell's edge can still be hit.
    if (!t.hasLaneLimit())
        return sharedLane(fraction, 1.0);
    const int laneAxis = m_cache ? m_cache->lineOrientation() : Qt::Horizontal;
    const double spacing = t.itemSpacing();
    const double pitch = t.fixedItemThickness() + spacing;
    if (!(pitch > 0.0))
        return -1;
    // Only lanes that fit whole into the cell count.
    const double fitting = (t.crossLength(laneAxis) + spacing) / pitch;
    const int lane = sharedLane(fraction, std::trunc(fitting));
    // The spacing added above makes up for the last lane needing no gap after it. With a cross
    // length of 90, a thickness of 30 and a spacing of 4, 94 / 34 = 2.76 lanes fit: lane 1 passes
    // with 1.76 left, lane 2 is refused with 0.76.
    if (lane < 0 || fitting - lane < 1.0)
        return -1;
    return lane;
}

int ItemGeometry::marginBands(QPointF fraction) const
{
    const ViewTransform& t = *m_transform;
    const QMarginsF margins = t.itemMargins();
    const double x = fraction.x() * t.unitSize().width();
    const double y = fraction.y() * t.unitSize().height();
    int bands = NoBand;
    // At most one band is set per axis, the left or top one winning where margins overlap. A point
    // exactly on a margin's inner edge is in no band.
    if (x < margins.left())
        bands |= LeftBand;
    else if (x > t.unitSize().width() - margins.right())
        bands |= RightBand;
    if (y < margins.top())
        bands |= TopBand;
    else if (y > t.unitSize().height() - margins.bottom())
        bands |= BottomBand;
    return bands;
}

bool ItemGeometry::acceptsBands(int bands, const Item& item, QPoint cell) const
{
    // Every band the point lies in must belong to the item: a corner beside
    // the lanes belongs to none.
    const int o = m_transform->orientation();
    const int laneAxis = m_cache->lineOrientation();
    // When the lanes are stacked vertically, only the left and right bands can be accepted,
    // otherwise only the top and bottom ones. In cell column 3, an item ending at 4.5 owns the
    // right band because 4.5 > 4; one ending at 4 owns it only if its segment kind continues to
    // the right.
    const auto accepts = [&](int band) {
        if (laneAxis == Qt::Vertical) {
            switch (band) {
            case RightBand:
                return item.endPosition(o) > cell.x() + 1 || continuesRight(item.segmentKind, o);
            case LeftBand:
                return item.startPosition(o) < cell.x() || continuesLeft(item.segmentKind, o);
            default:
                return false;
            }
        }
        switch (band) {
        case BottomBand:
            return item.endPosition(o) > cell.y() + 1 || continuesDown(item.segmentKind, o);
        case TopBand:
            return item.startPosition(o) < cell.y() || continuesUp(item.segmentKind, o);
        default:
            return false;
        }
    };
    for (const int band : {TopBand, LeftBand, BottomBand, RightBand}) {
        if ((bands & band) && !accepts(band))
            return false;
    }
    return true;
}

std::vector<Item*> ItemGeometry::itemsStartingNear(int radius, QPoint cell) const
{
    if (!m_cache)
        return {};
    // The cell is widened along the time axis only: cell (4, 2) with a radius of 1 and a
    // horizontal orientation asks for (3, 2) to (5, 2).
    const QPoint step = m_transform->orientation() == Qt::Horizontal ? QPoint(radius, 0) : QPoint(0, radius);
    return m_cache->itemsStartingBetween(cell - step, cell + step);
}

std::vector<Item*> ItemGeometry::itemsEndingNear(int radius, QPoint cell) const
{
    if (!m_cache)
        return {};
    const QPoint step = m_transform->orientation() == Qt::Horizontal ? QPoint(radius, 0) : QPoint(0, radius);
    return m_cache->itemsEndingBetween(cell - step, cell + step);
}

} // namespace Scheduling::Views
