#pragma once

// The items of a schedule view and how overlapping items share their line:
// each line (a column along orientation 2, a row along orientation 1) is cut
// into overlap regions that partition [0, extent); a run of overlapping items
// shares one region whose count is the number of side-by-side slots it
// needs, and every item holds its slot. Adding an item touches only the items
// of its own line.

#include "scheduling/views/item_layout.h"
#include "scheduling/views/view_item.h"

#include <QPoint>

#include <memory>
#include <utility>
#include <vector>

namespace Scheduling {
struct EventInstance;
}

namespace Scheduling::Views {

struct OverlapRegion
{
    int start = 0;
    int end = 0;   // exclusive
    int count = 0; // 0 for a free region, else the slots its items need

    bool operator==(const OverlapRegion&) const = default;
};

class ItemCache
{
public:
    ItemCache();
    virtual ~ItemCache();
    ItemCache(const ItemCache&) = delete;
    ItemCache& operator=(const ItemCache&) = delete;

    // Deletes every item and lays out `lineCount` empty lines (none for 0).
    void reset(const ItemLayout& layout);
    // Deletes every item; the lines stay, each one free region.
    void clear();
    // As clear(), but hands the items to the caller instead of deleting them
    // (a view refilled on every change makes its next items of them).
    std::vector<std::unique_ptr<Item>> takeItems();
    // Frees every line, keeping the items (and their stale slots).
    void resetRegions();
    bool isEmpty() const { return m_items.empty(); }

    // Adds each in order; those not accepted are deleted. The slots, regions
    // and item order are exactly those of adding them one by one, but each
    // region is laid out once for the whole batch instead of on every insert.
    void addItems(std::vector<std::unique_ptr<Item>> items);
    // Takes the item over when accepted (the pointer is left empty and the
    // result is true); otherwise leaves it with the caller.
    bool addItem(std::unique_ptr<Item>& item);
    bool canAdd(const Item& item) const;

    std::vector<Item*> itemsAt(QPoint cell) const;
    int overlapCountAt(QPoint cell) const;
    // One entry per slot of the cell's region, the item of that slot covering
    // the cell or null; empty for a free region or a line outside the cache.
    std::vector<Item*> slotsAt(QPoint cell) const;
    std::vector<int> maxOverlapPerLine() const;
    std::vector<std::vector<std::pair<int, int>>> regionsAbove(int n) const;
    // For each line, the runs [first, last] of positions, each within one
    // region above n slots, whose cells an item in a slot past the first n
    // covers: what slotsAt says cell by cell, found from the items.
    std::vector<std::vector<std::pair<int, int>>> hiddenRunsAbove(int n) const;
    std::vector<Item*> itemsOf(const EventInstance* instance) const;
    std::vector<Item*> firstItemsOf(const std::vector<const EventInstance*>& instances) const;
    std::vector<Item*> itemsStartingAt(QPoint cell) const;
    // Cells in either order; compared line first, then position.
    std::vector<Item*> itemsStartingBetween(QPoint a, QPoint b) const;
    // The end point is the cell after the item's last one along the orientation.
    std::vector<Item*> itemsEndingAt(QPoint cell) const;
    std::vector<Item*> itemsEndingBetween(QPoint a, QPoint b) const;

    int orientation() const { return m_orientation; }
    // The orientation across the lines, along which slots lie side by side.
    int lineOrientation() const { return m_orientation == Qt::Vertical ? Qt::Horizontal : Qt::Vertical; }
    int extent() const { return m_extent; }
    int lineCount() const { return static_cast<int>(m_overlapRegions.size()); }
    const std::vector<OverlapRegion>& regions(int line) const { return m_overlapRegions.at(line); }
    const std::vector<std::unique_ptr<Item>>& items() const { return m_items; }

private:
    int lineOf(QPoint cell) const { return m_orientation == Qt::Vertical ? cell.x() : cell.y(); }
    int positionOf(QPoint cell) const { return m_orientation == Qt::Vertical ? cell.y() : cell.x(); }
    QPoint endPoint(const Item& item) const;
    bool lineOrderLess(QPoint p, QPoint q) const;
    const OverlapRegion* regionAt(QPoint cell) const;
    void freeLines();
    // Per position of the line, whether an item in a slot from `firstSlot`
    // on covers it within its region's slots.
    std::vector<char> coveredPastSlot(int line, int firstSlot) const;
    // Merges the item into its line's regions, gives the region's items their
    // slots and lists the item in its line; false when the regions no longer
    // partition the line.
    bool placeInLine(Item& item);
    // The same for accepted items of one line, in order, with every touched
    // region laid out once at the end.
    void placeBatchInLine(int line, const std::vector<Item*>& items);

    std::vector<std::vector<OverlapRegion>> m_overlapRegions;
    int m_orientation = Qt::Vertical;
    int m_extent = 1;
    std::vector<std::unique_ptr<Item>> m_items;
    // The items of each line, in insertion order: adding looks at its line only.
    std::vector<std::vector<Item*>> m_lineItems;
};

} // namespace Scheduling::Views
