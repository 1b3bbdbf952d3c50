#pragma once

// Finds the item under a point of a schedule view, and the items that start
// or end near a cell, from the view transform and the view's item cache. A
// point in an item's margin along the time axis belongs to it only where the
// item runs on across that edge of the cell; the margins beside the lanes and
// the gaps between lanes belong to no item.

#include <QPoint>
#include <QPointF>

#include <memory>
#include <vector>

namespace Scheduling {
class ViewTransform;
}

namespace Scheduling::Views {

class Item;
class ItemCache;

class ItemGeometry
{
public:
    enum MarginBand { NoBand = 0, TopBand = 1, LeftBand = 2, BottomBand = 4, RightBand = 8 };

    ItemGeometry(std::shared_ptr<const ViewTransform> transform, const ItemCache* cache);

    // The item under a point in viewport pixels, whatever its interactive flag.
    Item* itemAt(QPointF position) const;
    // The item under the point when it is interactive.
    Item* interactiveItemAt(QPoint position) const;
    // Items starting (ending) within `radius` cells of the cell along the time axis.
    std::vector<Item*> itemsStartingNear(int radius, QPoint cell) const;
    std::vector<Item*> itemsEndingNear(int radius, QPoint cell) const;

    void setItemCache(const ItemCache* cache) { m_cache = cache; }
    const ItemCache* itemCache() const { return m_cache; }

    // The lane of a fractional cell position among `laneCount` lanes; -1 in
    // a gap, on a boundary or outside the lanes.
    int laneAt(QPointF fraction, int laneCount) const;

private:
    int sharedLane(QPointF fraction, double laneCount) const;
    int fixedLane(QPointF fraction) const;
    int marginBands(QPointF fraction) const;
    bool acceptsBands(int bands, const Item& item, QPoint cell) const;

    std::shared_ptr<const ViewTransform> m_transform;
    const ItemCache* m_cache = nullptr;
};

} // namespace Scheduling::Views
