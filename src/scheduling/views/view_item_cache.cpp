#include "scheduling/views/view_item_cache.h"

#include "pellin_core/diagnostics.h"
#include "scheduling/views/event_instance.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace Scheduling::Views {

namespace {

// Earlier occurrence first; of equal starts the longer; then the lower event
// id, compared as unsigned so that -1 (no id yet) comes last. Occurrence
// starts are UTC, so their milliseconds order them.
struct SlotOrder
{
    std::tuple<qint64, std::int64_t, std::uint32_t> key;
    Item* item;
};

SlotOrder slotOrder(Item* item)
{
    return {std::make_tuple(item->instance->start.toMSecsSinceEpoch(), -item->instance->durationSeconds,
                            static_cast<std::uint32_t>(item->eventId)),
            item};
}

// A model hands its occurrences over by start, of equal starts the shorter
// first: then only the runs of equal starts need sorting.
void sortInSlotOrder(std::vector<SlotOrder>& entries)
{
    const auto keyLess = [](const SlotOrder& a, const SlotOrder& b) { return a.key < b.key; };
    const auto startLess = [](const SlotOrder& a, const SlotOrder& b) {
        return std::get<0>(a.key) < std::get<0>(b.key);
    };
    if (std::is_sorted(entries.begin(), entries.end(), keyLess))
        return;
    if (!std::is_sorted(entries.begin(), entries.end(), startLess)) {
        std::sort(entries.begin(), entries.end(), keyLess);
        return;
    }
    for (auto run = entries.begin(); run != entries.end();) {
        const auto runEnd =
            std::find_if(run + 1, entries.end(), [&run, &startLess](const SlotOrder& e) { return startLess(*run, e); });
        if (runEnd - run > 1)
            std::sort(run, runEnd, keyLess);
        run = runEnd;
    }
}

// Where each pass of a region's layout ends, as a tree of minimum ends over
// the passes: an item finds the lowest pass free at its start (the first
// whose last item ended at or before it) in logarithmic time, where a scan
// of the passes would make a region of thousands of overlapping items
// quadratic. The tree grows with the passes used, not with the region's
// items: a crowded day of a thousand items needs a few dozen passes, and a
// tree as deep as the items would make each item's walk longer the more
// items the day holds.
class PassEnds
{
public:
    // No pass used.
    void reset()
    {
        m_leaves = InitialLeaves;
        m_tree.assign(2 * m_leaves, std::numeric_limits<int>::max());
        m_count = 0;
        m_lastPass = NoPass;
    }
    std::size_t count() const { return m_count; }
    // Gives the item [start, end) the lowest used pass ending at or before
    // its start, else a new one, and returns that pass.
    std::size_t take(int start, int end)
    {
        const std::size_t pass = firstEndingBy(start);
        setEnd(pass, end);
        m_lastStart = start;
        m_lastPass = pass;
        return pass;
    }

private:
    // The lowest used pass ending at or before the position; else a new one.
    std::size_t firstEndingBy(int position) const
    {
        // After an item starting at the same position took pass p, every pass
        // below p ended after that position and p now does too (an item ends
        // after it starts): the answer lies above p, mostly right above it
        // (a day of a month grid holds hundreds of items at one position).
        if (position == m_lastStart && m_lastPass != NoPass) {
            const std::size_t scanEnd = std::min(m_lastPass + 1 + NearScan, m_count);
            for (std::size_t pass = m_lastPass + 1; pass < scanEnd; ++pass) {
                if (m_tree[m_leaves + pass] <= position)
                    return pass;
            }
            if (scanEnd == m_count)
                return m_count;
        }
        if (m_tree[1] > position)
            return m_count;
        std::size_t node = 1;
        while (node < m_leaves)
            node = m_tree[2 * node] <= position ? 2 * node : 2 * node + 1;
        return node - m_leaves;
    }
    void setEnd(std::size_t pass, int end)
    {
        if (pass >= m_leaves)
            grow();
        m_count = std::max(m_count, pass + 1);
        std::size_t node = m_leaves + pass;
        m_tree[node] = end;
        for (node /= 2; node >= 1; node /= 2) {
            const int least = std::min(m_tree[2 * node], m_tree[2 * node + 1]);
            if (m_tree[node] == least)
                break; // the ancestors hold the same minimum already
            m_tree[node] = least;
        }
    }

    // Twice the leaves, the used ones kept and the minima above them made
    // again: over a region, linear in the passes it ends with.
    void grow()
    {
        const std::size_t leaves = 2 * m_leaves;
        std::vector<int> tree(2 * leaves, std::numeric_limits<int>::max());
        std::copy(m_tree.begin() + static_cast<std::ptrdiff_t>(m_leaves),
                  m_tree.begin() + static_cast<std::ptrdiff_t>(m_leaves + m_count),
                  tree.begin() + static_cast<std::ptrdiff_t>(leaves));
        for (std::size_t node = leaves - 1; node >= 1; --node)
            tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
        m_tree = std::move(tree);
        m_leaves = leaves;
    }

    static constexpr std::size_t InitialLeaves = 16;
    static constexpr std::size_t NoPass = std::numeric_limits<std::size_t>::max();
    // Passes looked at one by one above the last taken before the tree.
    static constexpr std::size_t NearScan = 8;

    std::size_t m_leaves = InitialLeaves;
    std::size_t m_count = 0;
    int m_lastStart = 0;
    std::size_t m_lastPass = NoPass;
    std::vector<int> m_tree = std::vector<int>(2 * InitialLeaves, std::numeric_limits<int>::max());
};

} // namespace

ItemCache::ItemCache()
{
    m_items.reserve(50);
    m_overlapRegions.push_back({OverlapRegion{0, m_extent, 0}});
    m_lineItems.resize(1);
}

ItemCache::~ItemCache() = default;

void ItemCache::reset(const ItemLayout& layout)
{
    m_items.clear();
    m_overlapRegions.clear();
    m_lineItems.clear();
    m_orientation = layout.orientation;
    if (layout.lineCount > 0) {
        m_extent = m_orientation == Qt::Vertical ? layout.logicalSize.height() : layout.logicalSize.width();
        m_overlapRegions.resize(layout.lineCount);
        m_lineItems.resize(layout.lineCount);
        freeLines();
    }
}

void ItemCache::clear()
{
    m_items.clear();
    for (auto& line : m_lineItems)
        line.clear();
    freeLines();
}

std::vector<std::unique_ptr<Item>> ItemCache::takeItems()
{
    std::vector<std::unique_ptr<Item>> items = std::move(m_items);
    m_items.clear();
    clear();
    return items;
}

void ItemCache::resetRegions()
{
    freeLines();
}

void ItemCache::freeLines()
{
    for (auto& line : m_overlapRegions)
        line.assign(1, OverlapRegion{0, m_extent, 0});
}

void ItemCache::addItems(std::vector<std::unique_ptr<Item>> items)
{
    // Acceptance depends on the item and the grid only, so it can be decided
    // up front; the items keep their order in the cache and in each line.
    std::vector<std::vector<Item*>> byLine(m_lineItems.size());
    std::vector<std::unique_ptr<Item>> accepted;
    accepted.reserve(items.size());
    for (auto& item : items) {
        if (!item || !canAdd(*item))
            continue; // what is refused dies with the vector
        byLine[static_cast<std::size_t>(lineOf(item->start))].push_back(item.get());
        accepted.push_back(std::move(item));
    }
    for (std::size_t line = 0; line < byLine.size(); ++line) {
        if (!byLine[line].empty())
            placeBatchInLine(static_cast<int>(line), byLine[line]);
    }
    m_items.reserve(m_items.size() + accepted.size());
    for (auto& item : accepted)
        m_items.push_back(std::move(item));
}

bool ItemCache::canAdd(const Item& item) const
{
    if (!item.instance || item.length < 1)
        return false;
    const int s = item.startPosition(m_orientation);
    const int e = item.endPosition(m_orientation);
    // A start at the extent would cover no cell; the end may reach it.
    if (s < 0 || s >= m_extent || e < 0 || e > m_extent)
        return false;
    const int line = lineOf(item.start);
    return line >= 0 && line < lineCount();
}

bool ItemCache::addItem(std::unique_ptr<Item>& item)
{
    if (!item || !canAdd(*item) || !placeInLine(*item))
        return false;
    m_items.push_back(std::move(item));
    return true;
}

bool ItemCache::placeInLine(Item& newItem)
{
    Item* item = &newItem;
    const int outer = lineOf(item->start);
    PELLIN_ASSERT(outer < static_cast<int>(m_overlapRegions.size()));
    std::vector<OverlapRegion>& regions = m_overlapRegions[outer];
    const int s = item->startPosition(m_orientation);
    const int e = item->endPosition(m_orientation);

    // Merge [s, e) into the line's regions: h holds s, g holds e (the last
    // region when e is the extent).
    auto holding = [&regions](int position) {
        return std::find_if(regions.begin(), regions.end(),
                            [position](const OverlapRegion& r) { return r.start <= position && position < r.end; });
    };
    const auto h = holding(s);
    auto g = e == m_extent ? regions.end() - 1 : holding(e);
    if (h == regions.end() || g == regions.end() || g < h)
        return false; // the regions no longer partition the line; never expected
    const OverlapRegion hv = *h;
    const OverlapRegion gv = *g;
    std::vector<OverlapRegion> replacement;
    OverlapRegion merged{hv.count == 0 ? s : hv.start, gv.count != 0 ? gv.end : e, 0};
    if (hv.count == 0 && hv.start < s)
        replacement.push_back({hv.start, s, 0});
    replacement.push_back(merged);
    if (gv.count == 0 && e < gv.end)
        replacement.push_back({e, gv.end, 0});
    const auto at = regions.erase(h, g + 1);
    const auto inserted = regions.insert(at, replacement.begin(), replacement.end());
    OverlapRegion& region = *(inserted + (hv.count == 0 && hv.start < s ? 1 : 0));

    // Gather the new item and the line's items that start in the region, in
    // slot order; a cached item equal to a gathered one in every key keeps
    // its slot (the new item, gathered first, stays first among equals).
    std::vector<SlotOrder> ordered{slotOrder(item)};
    for (Item* other : m_lineItems[outer]) {
        const int p = other->startPosition(m_orientation);
        if (p >= region.start && p < region.end)
            ordered.push_back(slotOrder(other));
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SlotOrder& a, const SlotOrder& b) { return a.key < b.key; });
    ordered.erase(std::unique(ordered.begin(), ordered.end(),
                              [](const SlotOrder& a, const SlotOrder& b) { return a.key == b.key; }),
                  ordered.end());
    std::vector<Item*> gathered;
    gathered.reserve(ordered.size());
    for (const SlotOrder& entry : ordered)
        gathered.push_back(entry.item);

    // Passes: each takes, from the region's start on, every item that starts
    // at or after the end of the one it took before.
    int pass = 0;
    while (!gathered.empty()) {
        int d = region.start;
        std::vector<Item*> rest;
        for (Item* candidate : gathered) {
            if (candidate->startPosition(m_orientation) >= d) {
                candidate->overlapSlot = pass;
                d = candidate->endPosition(m_orientation);
            } else {
                rest.push_back(candidate);
            }
        }
        gathered = std::move(rest);
        ++pass;
    }
    region.count = pass;

    m_lineItems[outer].push_back(item);
    return true;
}

void ItemCache::placeBatchInLine(int line, const std::vector<Item*>& items)
{
    std::vector<Item*>& lineItems = m_lineItems[static_cast<std::size_t>(line)];
    const std::size_t existing = lineItems.size();

    // One by one, a region's items that share every key keep the slots they
    // had: that history is only reproduced by inserting one by one, so a line
    // holding such twins takes that path (they are rare: the same event
    // twice at the same time).
    std::vector<SlotOrder> keys;
    keys.reserve(existing + items.size());
    for (Item* item : lineItems)
        keys.push_back(slotOrder(item));
    for (Item* item : items)
        keys.push_back(slotOrder(item));
    // In slot order once: twins show as neighbours, and each region's items
    // are later gathered already in that order.
    std::vector<SlotOrder> sorted = std::move(keys);
    sortInSlotOrder(sorted);
    const bool twins = std::adjacent_find(sorted.begin(), sorted.end(),
                                          [](const SlotOrder& a, const SlotOrder& b) { return a.key == b.key; })
                       != sorted.end();
    if (twins) {
        for (Item* item : items)
            placeInLine(*item);
        return;
    }

    // The busy regions by start, merged insert by insert exactly as one by
    // one: an item joins the busy region holding its start and the one
    // holding its end (so a region that begins where the item ends is joined,
    // one that ends where the item begins is not), and all between them.
    struct Busy
    {
        int end = 0;
        int count = 0;
        bool touched = false;
    };
    std::map<int, Busy> busy;
    for (const OverlapRegion& region : m_overlapRegions[static_cast<std::size_t>(line)]) {
        if (region.count != 0)
            busy.emplace(region.start, Busy{region.end, region.count, false});
    }
    auto holding = [&busy](int position) {
        auto it = busy.upper_bound(position);
        if (it == busy.begin())
            return busy.end();
        --it;
        return position < it->second.end ? it : busy.end();
    };
    for (Item* item : items) {
        const int s = item->startPosition(m_orientation);
        const int e = item->endPosition(m_orientation);
        int mergedStart = s;
        if (const auto h = holding(s); h != busy.end())
            mergedStart = h->first;
        int mergedEnd = e;
        if (e < m_extent) {
            if (const auto g = holding(e); g != busy.end())
                mergedEnd = g->second.end;
        }
        auto first = busy.lower_bound(mergedStart);
        if (first != busy.begin() && std::prev(first)->second.end > mergedStart)
            --first;
        const auto stop = busy.lower_bound(mergedEnd);
        if (first != stop && std::next(first) == stop && first->first == mergedStart) {
            // Mostly an item lands inside one busy region, which stays.
            first->second = Busy{mergedEnd, 0, true};
            continue;
        }
        busy.erase(first, stop);
        busy.emplace(mergedStart, Busy{mergedEnd, 0, true});
    }

    // Every region an insert touched was last laid out by its last insert,
    // over all the items starting in it: lay each out once, in slot order,
    // each item taking the first pass free at its start.
    std::vector<std::pair<int, Busy*>> regions;
    regions.reserve(busy.size());
    for (auto& [start, region] : busy)
        regions.emplace_back(start, &region);
    std::vector<std::vector<Item*>> members(regions.size());
    for (const SlotOrder& entry : sorted) {
        const int p = entry.item->startPosition(m_orientation);
        auto it = std::upper_bound(regions.begin(), regions.end(), p,
                                   [](int position, const std::pair<int, Busy*>& r) { return position < r.first; });
        if (it == regions.begin())
            continue;
        --it;
        if (it->second->touched && p < it->second->end)
            members[static_cast<std::size_t>(it - regions.begin())].push_back(entry.item);
    }
    PassEnds passEnds;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        Busy& region = *regions[r].second;
        if (!region.touched)
            continue;
        const std::vector<Item*>& inRegion = members[r];
        passEnds.reset();
        for (Item* item : inRegion) {
            item->overlapSlot =
                static_cast<int>(passEnds.take(item->startPosition(m_orientation), item->endPosition(m_orientation)));
        }
        region.count = static_cast<int>(passEnds.count());
    }

    // The line again as busy regions with one free region in each gap.
    std::vector<OverlapRegion>& lineRegions = m_overlapRegions[static_cast<std::size_t>(line)];
    lineRegions.clear();
    int position = 0;
    for (const auto& [start, region] : busy) {
        if (position < start)
            lineRegions.push_back({position, start, 0});
        lineRegions.push_back({start, region.end, region.count});
        position = region.end;
    }
    if (position < m_extent)
        lineRegions.push_back({position, m_extent, 0});
    lineItems.insert(lineItems.end(), items.begin(), items.end());
}

const OverlapRegion* ItemCache::regionAt(QPoint cell) const
{
    const int line = lineOf(cell);
    if (line < 0 || line >= lineCount())
        return nullptr;
    const int position = positionOf(cell);
    for (const OverlapRegion& region : m_overlapRegions[line]) {
        if (region.start <= position && position < region.end)
            return &region;
    }
    return nullptr;
}

std::vector<Item*> ItemCache::itemsAt(QPoint cell) const
{
    std::vector<Item*> found;
    for (const auto& item : m_items) {
        if (item->contains(cell, m_orientation))
            found.push_back(item.get());
    }
    return found;
}

int ItemCache::overlapCountAt(QPoint cell) const
{
    const OverlapRegion* region = regionAt(cell);
    return region ? region->count : 0;
}

std::vector<Item*> ItemCache::slotsAt(QPoint cell) const
{
    const int count = overlapCountAt(cell);
    if (count <= 0)
        return {};
    std::vector<Item*> bySlot(count, nullptr);
    const int line = lineOf(cell);
    for (Item* item : m_lineItems[line]) {
        if (item->overlapSlot >= 0 && item->overlapSlot < count && !bySlot[item->overlapSlot]
            && item->contains(cell, m_orientation))
            bySlot[item->overlapSlot] = item;
    }
    return bySlot;
}

std::vector<int> ItemCache::maxOverlapPerLine() const
{
    std::vector<int> result;
    result.reserve(m_overlapRegions.size());
    for (const auto& line : m_overlapRegions) {
        int most = 0;
        for (const OverlapRegion& region : line)
            most = std::max(most, region.count);
        result.push_back(most);
    }
    return result;
}

std::vector<char> ItemCache::coveredPastSlot(int line, int firstSlot) const
{
    const std::size_t extent = static_cast<std::size_t>(std::max(m_extent, 0));
    // The slots of the region a position belongs to (the first one holding it).
    std::vector<int> slotCount(extent, 0);
    std::vector<char> placed(extent, 0);
    for (const OverlapRegion& region : m_overlapRegions[static_cast<std::size_t>(line)]) {
        for (int p = std::max(region.start, 0); p < std::min(region.end, m_extent); ++p) {
            if (!placed[static_cast<std::size_t>(p)]) {
                placed[static_cast<std::size_t>(p)] = 1;
                slotCount[static_cast<std::size_t>(p)] = region.count;
            }
        }
    }
    std::vector<char> covered(extent, 0);
    for (const Item* item : m_lineItems[static_cast<std::size_t>(line)]) {
        if (item->overlapSlot < firstSlot || lineOf(item->start) != line)
            continue;
        const int first = std::max(positionOf(item->start), 0);
        const int last = std::min(positionOf(item->start) + item->length, m_extent);
        for (int p = first; p < last; ++p) {
            if (item->overlapSlot < slotCount[static_cast<std::size_t>(p)])
                covered[static_cast<std::size_t>(p)] = 1;
        }
    }
    return covered;
}

std::vector<std::vector<std::pair<int, int>>> ItemCache::hiddenRunsAbove(int n) const
{
    std::vector<std::vector<std::pair<int, int>>> result(m_overlapRegions.size());
    const int firstSlot = std::max(n, 0);
    for (std::size_t line = 0; line < m_overlapRegions.size(); ++line) {
        std::vector<char> covered;
        for (const OverlapRegion& region : m_overlapRegions[line]) {
            if (region.count <= n)
                continue;
            if (covered.empty())
                covered = coveredPastSlot(static_cast<int>(line), firstSlot);
            std::optional<int> runStart;
            for (int p = region.start; p <= region.end; ++p) {
                const bool hidden = p < region.end && p >= 0 && p < m_extent && covered[static_cast<std::size_t>(p)];
                if (hidden && !runStart)
                    runStart = p;
                else if (!hidden && runStart) {
                    result[line].emplace_back(*runStart, p - 1);
                    runStart.reset();
                }
            }
        }
    }
    return result;
}

std::vector<std::vector<std::pair<int, int>>> ItemCache::regionsAbove(int n) const
{
    std::vector<std::vector<std::pair<int, int>>> result(m_overlapRegions.size());
    for (std::size_t line = 0; line < m_overlapRegions.size(); ++line) {
        for (const OverlapRegion& region : m_overlapRegions[line]) {
            if (region.count > n)
                result[line].emplace_back(region.start, region.end);
        }
    }
    return result;
}

std::vector<Item*> ItemCache::itemsOf(const EventInstance* instance) const
{
    std::vector<Item*> found;
    for (const auto& item : m_items) {
        if (item->instance == instance)
            found.push_back(item.get());
    }
    return found;
}

std::vector<Item*> ItemCache::firstItemsOf(const std::vector<const EventInstance*>& instances) const
{
    std::vector<bool> used(instances.size(), false);
    std::vector<Item*> found;
    for (const auto& item : m_items) {
        for (std::size_t i = 0; i < instances.size(); ++i) {
            if (!used[i] && instances[i] == item->instance) {
                used[i] = true;
                found.push_back(item.get());
                break;
            }
        }
    }
    return found;
}

QPoint ItemCache::endPoint(const Item& item) const
{
    return m_orientation == Qt::Vertical ? item.start + QPoint(0, item.length) : item.start + QPoint(item.length, 0);
}

bool ItemCache::lineOrderLess(QPoint p, QPoint q) const
{
    if (m_orientation == Qt::Vertical)
        return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y());
    return p.y() < q.y() || (p.y() == q.y() && p.x() < q.x());
}

std::vector<Item*> ItemCache::itemsStartingAt(QPoint cell) const
{
    return itemsStartingBetween(cell, cell);
}

std::vector<Item*> ItemCache::itemsStartingBetween(QPoint a, QPoint b) const
{
    if (lineOrderLess(b, a))
        std::swap(a, b);
    std::vector<Item*> found;
    for (const auto& item : m_items) {
        if (!lineOrderLess(item->start, a) && !lineOrderLess(b, item->start))
            found.push_back(item.get());
    }
    return found;
}

std::vector<Item*> ItemCache::itemsEndingAt(QPoint cell) const
{
    return itemsEndingBetween(cell, cell);
}

std::vector<Item*> ItemCache::itemsEndingBetween(QPoint a, QPoint b) const
{
    if (lineOrderLess(b, a))
        std::swap(a, b);
    std::vector<Item*> found;
    for (const auto& item : m_items) {
        const QPoint end = endPoint(*item);
        if (!lineOrderLess(end, a) && !lineOrderLess(b, end))
            found.push_back(item.get());
    }
    return found;
}

} // namespace Scheduling::Views
