/*
 * Checks a cache that lays items out on the lines of a grid, which are columns or rows, and gives
 * overlapping items separate slots. Each line is divided into regions, half-open ranges with the
 * number of slots they need; adding an item can change the regions and the slots of items already
 * there. Small fixed layouts pin down slots, regions, refusals and queries. Random tables then
 * compare adding in batches with adding one by one, where the single insert serves as the
 * reference. Items point to their occurrences without owning them, so the tests keep the
 * occurrences in storage that does not move.
 */
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <tuple>

using Scheduling::EventInstance;
using Scheduling::Views::Item;
using Scheduling::Views::ItemCache;
using Scheduling::Views::ItemLayout;
using Scheduling::Views::OverlapRegion;

namespace ViewItemCacheTestFile {

// A column view of `columns` days of 1440 minutes; occurrences on 2021-05-10
// onwards, one minute a cell.
class ColumnCache : public ::testing::Test
{
protected:
    // Seven lines, one for each column, with positions running down the 1440 rows; a cell is
    // QPoint(column, minute).
    void SetUp() override { cache.reset(ItemLayout{QSize(7, 1440), Qt::Vertical, 7}); }

    // An item in a column from minute `from` to `to` (exclusive), with an
    // occurrence of its own of that start and length.
    std::unique_ptr<Item> makeItem(int column, int from, int to, int eventId = 1)
    {
        const QDateTime start(QDate(2021, 5, 10).addDays(column), QTime(0, 0).addSecs(from * 60), Qt::UTC);
        instances.emplace_back(start, std::int64_t(to - from) * 60, std::uint32_t(eventId), start.date());
        auto item = std::make_unique<Item>();
        item->start = QPoint(column, from);
        item->length = to - from;
        // The item keeps a bare pointer. Appending to a deque leaves its elements where they are,
        // while a growing vector would move them and leave earlier items dangling.
        item->instance = &instances.back();
        item->eventId = eventId;
        return item;
    }

    Item* add(int column, int from, int to, int eventId = 1)
    {
        auto item = makeItem(column, from, to, eventId);
        // The address is taken first because a successful addItem empties the unique_ptr. A
        // refused item stays in the local pointer and is deleted on return, hence the null result.
        // The returned pointer is valid only while the cache holds the item, so not after clear().
        Item* raw = item.get();
        return cache.addItem(item) ? raw : nullptr;
    }

    std::deque<EventInstance> instances; // stable addresses
    ItemCache cache;
};

TEST(ViewItemCache, NewCacheHasOneFreeLine)
{
    ItemCache cache;
    EXPECT_TRUE(cache.isEmpty());
    ASSERT_EQ(cache.lineCount(), 1);
    // A region is {from, to, count} with an exclusive end: here one cell that needs no slot.
    EXPECT_EQ(cache.regions(0), (std::vector<OverlapRegion>{{0, 1, 0}}));
    EXPECT_EQ(cache.lineOrientation(), Qt::Horizontal);
}

TEST(ViewItemCache, NewItemHasTheDefaultState)
{
    const Item item;
    EXPECT_TRUE(item.interactive);
    EXPECT_FALSE(item.selected);
    EXPECT_FALSE(item.hovered);
    EXPECT_EQ(item.overlapSlot, 0);
    EXPECT_EQ(item.segmentKind, 0);
    EXPECT_EQ(item.eventId, -1);
    // Start and duration come from the occurrence; without one they are an invalid date and 0.
    EXPECT_FALSE(item.startDateTime().isValid());
    EXPECT_EQ(item.duration(), 0);
}

TEST_F(ColumnCache, OverlappingItemsShareARegion)
{
    Item* a = add(2, 60, 120);
    Item* b = add(2, 90, 150);
    Item* c = add(2, 200, 260);
    ASSERT_TRUE(a && b && c);
    // The regions cover the whole line without gaps. Items 60 to 120 and 90 to 150 overlap and
    // merge into one region of two slots, while 200 to 260 stands alone.
    EXPECT_EQ(cache.regions(2),
              (std::vector<OverlapRegion>{{0, 60, 0}, {60, 150, 2}, {150, 200, 0}, {200, 260, 1}, {260, 1440, 0}}));
    EXPECT_EQ(a->overlapSlot, 0);
    EXPECT_EQ(b->overlapSlot, 1);
    EXPECT_EQ(c->overlapSlot, 0);
    EXPECT_EQ(cache.overlapCountAt(QPoint(2, 100)), 2);
    EXPECT_EQ(cache.overlapCountAt(QPoint(2, 170)), 0);
    // A column beyond the grid is answered with 0 and is no error.
    EXPECT_EQ(cache.overlapCountAt(QPoint(9, 100)), 0);
    EXPECT_EQ(cache.maxOverlapPerLine(), (std::vector<int>{0, 0, 2, 0, 0, 0, 0}));
    // The result has one entry for each line, listing the ranges that need more than the given
    // number of slots. The region from 200 to 260 needs just one and is left out.
    const auto above = cache.regionsAbove(1);
    ASSERT_EQ(above.size(), 7u);
    EXPECT_EQ(above[2], (std::vector<std::pair<int, int>>{{60, 150}}));
}

TEST_F(ColumnCache, SlotsAreGivenInPasses)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> spans;
        std::vector<int> expectedSlots;
        int count;
    };
    // Each pass walks the items by start and gives its slot to those that begin at or after the
    // end of the last one taken. For 0-100, 50-80 and 80-120, pass 0 takes only the first; pass 1
    // takes 50-80 and then 80-120, which touches it without overlapping. The second case has the
    // same spans in reverse and must give each span the same slot, so the order of adding does not
    // count.
    const Case cases[] = {
        {"nested then adjacent", {{0, 100}, {50, 80}, {80, 120}}, {0, 1, 1}, 2},
        {"added in reverse", {{80, 120}, {50, 80}, {0, 100}}, {1, 1, 0}, 2},
        {"three deep", {{0, 300}, {10, 290}, {20, 280}}, {0, 1, 2}, 3},
        {"touching only", {{0, 60}, {60, 120}}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing deletes the items of the previous case but keeps the grid, so the pointers must
        // be collected afresh for each case.
        cache.clear();
        std::vector<Item*> items;
        int id = 1;
        for (const auto& [from, to] : c.spans)
            items.push_back(add(0, from, to, id++));
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_TRUE(items[i]);
            EXPECT_EQ(items[i]->overlapSlot, c.expectedSlots[i]) << i;
        }
        EXPECT_EQ(cache.overlapCountAt(QPoint(0, c.spans.front().first)), c.count);
    }
}

TEST_F(ColumnCache, LongerOccurrenceOfEqualStartsTakesSlotZero)
{
    Item* shorter = add(1, 600, 660, 1);
    // The second insert moves the first item from slot 0 to slot 1: a slot is final only once all
    // items of the line are in.
    Item* longer = add(1, 600, 720, 2);
    EXPECT_EQ(longer->overlapSlot, 0);
    EXPECT_EQ(shorter->overlapSlot, 1);
}

TEST_F(ColumnCache, ItemsBeyondTheGridAreRejected)
{
    EXPECT_TRUE(add(6, 1380, 1440)); // ends exactly at the extent
    EXPECT_FALSE(add(6, 1400, 1441));
    EXPECT_FALSE(add(7, 0, 60)); // line == lineCount
    EXPECT_FALSE(add(-1, 0, 60));
    EXPECT_FALSE(add(0, -5, 10));
    EXPECT_FALSE(add(0, 1440, 1440)); // covers no cell
    // The position is valid, so the missing occurrence is the only ground for refusal.
    auto orphan = std::make_unique<Item>();
    orphan->start = QPoint(0, 0);
    orphan->length = 10;
    EXPECT_FALSE(cache.canAdd(*orphan)); // no occurrence
    std::unique_ptr<Item> none;
    EXPECT_FALSE(cache.addItem(none));

    auto refused = makeItem(0, 1400, 1500);
    EXPECT_FALSE(cache.addItem(refused));
    EXPECT_TRUE(refused); // left with the caller

    std::vector<std::unique_ptr<Item>> batch;
    batch.push_back(makeItem(3, 0, 60));
    batch.push_back(makeItem(3, 0, 2000)); // deleted (the sanitizer sees a leak otherwise)
    batch.push_back(makeItem(7, 0, 60));
    // A batch drops the items it cannot place and still adds the rest. The count of 2 is the item
    // at the top of this test plus the first of the batch.
    cache.addItems(std::move(batch));
    EXPECT_EQ(cache.items().size(), 2u);
}

TEST_F(ColumnCache, ResetWithoutLinesRejectsEverything)
{
    // With no lines there is no valid line index, so even column 0 is refused and the per-line
    // result is empty.
    cache.reset(ItemLayout{QSize(1, 1440), Qt::Vertical, 0});
    EXPECT_EQ(cache.lineCount(), 0);
    EXPECT_FALSE(add(0, 0, 60));
    EXPECT_TRUE(cache.maxOverlapPerLine().empty());
}

TEST_F(ColumnCache, SlotsAtGivesTheItemOfEachSlot)
{
    Item* a = add(0, 0, 300, 1);
    Item* b = add(0, 10, 100, 2);
    Item* c = add(0, 20, 50, 3);
    // The count belongs to the whole region from 0 to 300, so it is 3 at minute 200 although only
    // one item covers that cell.
    EXPECT_EQ(cache.overlapCountAt(QPoint(0, 200)), 3);
    EXPECT_EQ(cache.slotsAt(QPoint(0, 30)), (std::vector<Item*>{a, b, c}));
    // The result has one place for each slot of the region, with null where the slot's item does
    // not cover the cell. A free cell or one outside the grid gives an empty list instead.
    EXPECT_EQ(cache.slotsAt(QPoint(0, 200)), (std::vector<Item*>{a, nullptr, nullptr}));
    EXPECT_TRUE(cache.slotsAt(QPoint(0, 400)).empty());
    EXPECT_TRUE(cache.slotsAt(QPoint(12, 30)).empty());

    cache.clear();
    add(0, 0, 100, 1);
    // The item in the middle keeps its index 1 after its neighbours have ended, so an item stays
    // in the same place over its whole length.
    Item* middle = add(0, 10, 300, 2);
    add(0, 20, 100, 3);
    EXPECT_EQ(cache.slotsAt(QPoint(0, 200)), (std::vector<Item*>{nullptr, middle, nullptr}));
}

TEST_F(ColumnCache, QueriesByOccurrenceAndCell)
{
    Item* a = add(0, 1380, 1440, 5);
    // A second item for the same occurrence, continuing it at the top of the next column.
    auto tail = std::make_unique<Item>();
    tail->start = QPoint(1, 0);
    tail->length = 60;
    tail->instance = a->instance;
    tail->eventId = 5;
    Item* b = tail.get();
    ASSERT_TRUE(cache.addItem(tail));
    Item* other = add(1, 30, 90, 6);

    EXPECT_EQ(cache.itemsOf(a->instance), (std::vector<Item*>{a, b}));
    // One item is returned for each occurrence, its first, in the order of the cache and not of
    // the request.
    EXPECT_EQ(cache.firstItemsOf({other->instance, a->instance}), (std::vector<Item*>{a, other}));
    EXPECT_EQ(cache.itemsAt(QPoint(1, 40)), (std::vector<Item*>{b, other}));
    EXPECT_EQ(cache.itemsStartingAt(QPoint(1, 30)), (std::vector<Item*>{other}));
    // Ends are exclusive, so an item reaching the bottom of the column ends at 1440, one past the
    // last cell.
    EXPECT_EQ(cache.itemsEndingAt(QPoint(0, 1440)), (std::vector<Item*>{a}));
    // Cells are ordered by column and then by minute, and both bounds are included: the second
    // item starts exactly at the upper bound.
    EXPECT_EQ(cache.itemsStartingBetween(QPoint(0, 1000), QPoint(1, 0)), (std::vector<Item*>{a, b}));
    EXPECT_EQ(cache.itemsStartingBetween(QPoint(1, 0), QPoint(0, 1000)), (std::vector<Item*>{a, b}));
    // The bounds may come in either order, here as in the line above; the ends 60 and 90 both lie
    // within 50 to 90.
    EXPECT_EQ(cache.itemsEndingBetween(QPoint(1, 90), QPoint(1, 50)), (std::vector<Item*>{b, other}));
}

TEST(ViewItemCache, RowsRunAlongX)
{
    EventInstance occurrence(QDateTime(QDate(2021, 5, 10), QTime(0, 0), Qt::UTC), 3 * 86400, 1, QDate(2021, 5, 10));
    ItemCache cache;
    // In a horizontal layout the line is y and the position is x, so the extent is the grid's
    // width, and lineOrientation() names the other direction, in which the lines follow each
    // other.
    cache.reset(ItemLayout{QSize(7, 6), Qt::Horizontal, 6});
    EXPECT_EQ(cache.extent(), 7);
    EXPECT_EQ(cache.lineOrientation(), Qt::Vertical);
    auto item = std::make_unique<Item>();
    item->start = QPoint(5, 1);
    // The item covers two cells although its occurrence lasts three days: the length on the grid
    // is set apart from the occurrence's duration.
    item->length = 2;
    item->instance = &occurrence;
    Item* raw = item.get();
    ASSERT_TRUE(cache.addItem(item));
    // A QRect made from two points includes both, so the last cell is 6, while the exclusive end
    // used by the end query and the regions is 7.
    EXPECT_EQ(raw->cellRect(Qt::Horizontal), QRect(QPoint(5, 1), QPoint(6, 1)));
    EXPECT_EQ(cache.itemsAt(QPoint(6, 1)), (std::vector<Item*>{raw}));
    EXPECT_TRUE(cache.itemsAt(QPoint(5, 2)).empty());
    EXPECT_EQ(cache.itemsEndingAt(QPoint(7, 1)), (std::vector<Item*>{raw}));
    EXPECT_EQ(cache.regions(1), (std::vector<OverlapRegion>{{0, 5, 0}, {5, 7, 1}}));
}

TEST(ViewItem, SegmentsContinueAcrossTheirCuts)
{
    using namespace Scheduling::Views;
    // A first segment continues towards the end of its line, a last one towards the start and a
    // middle one both ways. The orientation decides whether that means down and up or right and
    // left; a vertical segment does not continue sideways.
    EXPECT_TRUE(continuesDown(FirstSegment, Qt::Vertical));
    EXPECT_FALSE(continuesUp(FirstSegment, Qt::Vertical));
    EXPECT_TRUE(continuesUp(MiddleSegment, Qt::Vertical));
    EXPECT_TRUE(continuesDown(MiddleSegment, Qt::Vertical));
    EXPECT_TRUE(continuesUp(LastSegment, Qt::Vertical));
    EXPECT_FALSE(continuesRight(MiddleSegment, Qt::Vertical));
    EXPECT_TRUE(continuesLeft(LastSegment, Qt::Horizontal));
    EXPECT_TRUE(continuesRight(FirstSegment, Qt::Horizontal));
    EXPECT_FALSE(continuesLeft(WholeSegment, Qt::Horizontal));
    Item item;
    item.segmentKind = MiddleSegment;
    EXPECT_FALSE(item.hasStartEdge());
    EXPECT_FALSE(item.hasEndEdge());
    item.segmentKind = FullLineSegment;
    EXPECT_TRUE(item.hasStartEdge() && item.hasEndEdge());
}

// One item of a random table: where it lies and the occurrence it stands for.
struct ItemSpec
{
    int line = 0;
    int from = 0;
    int length = 0;
    // Counted from midnight UTC of the first day; it may be negative for an occurrence that began
    // earlier.
    qint64 occurrenceStartMinute = 0;
    std::int64_t occurrenceSeconds = 0;
    int eventId = 0;
    bool withOccurrence = true;
};

// Two caches fed the same items, one item by one, the other in batches.
class TwinCaches
{
public:
    TwinCaches(const ItemLayout& layout)
    {
        oneByOne.reset(layout);
        batched.reset(layout);
    }

    void addOneByOneToBoth(const std::vector<ItemSpec>& specs)
    {
        for (const ItemSpec& spec : specs) {
            // Each spec is made twice because each cache owns its items. Both caches must also
            // agree on whether they accept it.
            auto a = make(spec, m_indexA);
            auto b = make(spec, m_indexB);
            EXPECT_EQ(oneByOne.addItem(a), batched.addItem(b));
        }
    }

    void addBatch(const std::vector<ItemSpec>& specs)
    {
        std::vector<std::unique_ptr<Item>> batch;
        for (const ItemSpec& spec : specs) {
            auto a = make(spec, m_indexA);
            // The reference cache gets the items in the order of the batch; a refusal is left to
            // show up in the comparison of the item lists.
            oneByOne.addItem(a);
            batch.push_back(make(spec, m_indexB));
        }
        batched.addItems(std::move(batch));
    }

    // Same items in the same order with the same slots, the same regions on
    // every line, and the same item in every slot of every cell.
    void expectSame(int extent) const
    {
        // The caches hold different Item objects, so items are matched through the index maps and
        // not by address. A failed ASSERT leaves only this function, which is why the callers ask
        // HasFailure() afterwards.
        ASSERT_EQ(oneByOne.items().size(), batched.items().size());
        for (std::size_t i = 0; i < oneByOne.items().size(); ++i) {
            const Item& a = *oneByOne.items()[i];
            const Item& b = *batched.items()[i];
            ASSERT_EQ(m_indexA.at(&a), m_indexB.at(&b)) << "order at " << i;
            EXPECT_EQ(a.overlapSlot, b.overlapSlot) << "item " << m_indexA.at(&a);
        }
        ASSERT_EQ(oneByOne.lineCount(), batched.lineCount());
        for (int line = 0; line < oneByOne.lineCount(); ++line) {
            EXPECT_EQ(oneByOne.regions(line), batched.regions(line)) << "line " << line;
            for (int p = 0; p < extent; ++p) {
                // The line is x here, so this comparison fits column layouts only.
                const QPoint cell(line, p);
                const std::vector<Item*> a = oneByOne.slotsAt(cell);
                const std::vector<Item*> b = batched.slotsAt(cell);
                ASSERT_EQ(a.size(), b.size());
                // An empty slot counts as -1, so a null in one cache matches only a null in the
                // other.
                for (std::size_t s = 0; s < a.size(); ++s)
                    EXPECT_EQ(a[s] ? m_indexA.at(a[s]) : -1, b[s] ? m_indexB.at(b[s]) : -1);
            }
        }
    }

    ItemCache oneByOne;
    ItemCache batched;

private:
    std::unique_ptr<Item> make(const ItemSpec& spec, std::map<const Item*, int>& index)
    {
        const QDateTime origin(QDate(2021, 5, 10), QTime(0, 0), Qt::UTC);
        m_instances.emplace_back(origin.addSecs(spec.occurrenceStartMinute * 60), spec.occurrenceSeconds,
                                 std::uint32_t(spec.eventId), QDate());
        auto item = std::make_unique<Item>();
        item->start = QPoint(spec.line, spec.from);
        item->length = spec.length;
        item->instance = spec.withOccurrence ? &m_instances.back() : nullptr;
        item->eventId = spec.eventId;
        index.emplace(item.get(), static_cast<int>(index.size()));
        return item;
    }

    std::deque<EventInstance> m_instances;
    std::map<const Item*, int> m_indexA;
    std::map<const Item*, int> m_indexB;
};

TEST(ViewItemCache, ABatchLaysOutExactlyAsOneByOne)
{
    // A fixed seed gives the same numbers in each run, so the table number in a failure trace
    // leads back to the same data.
    std::mt19937 random(20261216);
    for (int table = 0; table < 400; ++table) {
        SCOPED_TRACE(table);
        const int lines = 1 + static_cast<int>(random() % 4);
        const int extent = table % 10 == 0 ? 1440 : 20 + static_cast<int>(random() % 60);
        // Few event ids and coarse starts in some tables, so that items share
        // every key (twins) and ties are broken by the later keys.
        const bool crowded = table % 3 == 0;
        auto spec = [&] {
            ItemSpec s;
            // In every seventh table the line can equal the line count, which both ways of adding
            // must refuse.
            s.line = static_cast<int>(random() % (lines + (table % 7 == 0 ? 1 : 0)));
            s.from = static_cast<int>(random() % extent) - (random() % 50 == 0 ? 1 : 0);
            s.length = static_cast<int>(random() % (extent / 2 + 1)) + (random() % 40 == 0 ? 0 : 1);
            // The length is cut to the end of the line, now and then to one cell beyond it. With
            // extent 60 and start 50, a drawn length of 25 becomes 10, or 11, which is refused.
            s.length = std::min(s.length, extent - s.from + (random() % 50 == 0 ? 1 : 0));
            // Most occurrences start where the item does; some (later parts of
            // long occurrences) earlier.
            s.occurrenceStartMinute = random() % 5 == 0 ? -static_cast<qint64>(random() % 3000) : s.from;
            // The remainder keeps the sign of the number, so starts move towards zero: 37 becomes
            // 30 and -37 becomes -30.
            if (crowded)
                s.occurrenceStartMinute -= s.occurrenceStartMinute % 10;
            s.occurrenceSeconds = std::int64_t(crowded ? 60 * (1 + random() % 3) : 60 * s.length);
            s.eventId = crowded ? static_cast<int>(random() % 3) - 1 : static_cast<int>(random() % 1000);
            s.withOccurrence = random() % 60 != 0;
            return s;
        };
        auto specs = [&](int count) {
            std::vector<ItemSpec> all;
            for (int i = 0; i < count; ++i)
                all.push_back(spec());
            return all;
        };

        TwinCaches caches(ItemLayout{QSize(lines, extent), Qt::Vertical, lines});
        // Even tables start with up to 11 items, so the batch is also merged into lines that
        // already have regions and slots.
        if (table % 2 == 0)
            caches.addOneByOneToBoth(specs(static_cast<int>(random() % 12)));
        // In tables that are multiples of 10 this meets lines that may already hold items; in the
        // other multiples of 5 the caches are still empty.
        if (table % 5 == 0) {
            caches.oneByOne.resetRegions();
            caches.batched.resetRegions();
        }
        caches.addBatch(specs(static_cast<int>(random() % 40)));
        caches.expectSame(extent);
        // Later single inserts see the same line order and regions.
        caches.addOneByOneToBoth(specs(static_cast<int>(random() % 6)));
        caches.expectSame(extent);
        // The second batch lands on the result of batch and single inserts together, so state
        // wrongly left behind by either would show here.
        caches.addBatch(specs(static_cast<int>(random() % 10)));
        caches.expectSame(extent);
        // Stops at the first failing table instead of repeating the failure for the remaining
        // ones.
        if (HasFailure())
            return;
    }
}

// As a model hands occurrences over (by start, of equal starts the shorter
// first) and crowded like a month grid: hundreds of items at each position,
// runs of equal starts, items reaching into the next positions.
TEST(ViewItemCache, ABatchInTheModelsOrderLaysOutAsOneByOne)
{
    std::mt19937 random(20261217);
    for (int table = 0; table < 40; ++table) {
        SCOPED_TRACE(table);
        const int lines = 1 + static_cast<int>(random() % 3);
        const int extent = 3 + static_cast<int>(random() % 12);
        std::vector<ItemSpec> specs;
        const int count = 1 + static_cast<int>(random() % 250);
        for (int i = 0; i < count; ++i) {
            ItemSpec s;
            s.line = static_cast<int>(random() % lines);
            s.from = static_cast<int>(random() % extent);
            // At least one cell is left after the start, so the divisor is never 0 and no item
            // reaches past the extent; nothing is refused for its position here.
            s.length = 1 + static_cast<int>(random() % std::min(3, extent - s.from));
            // A start within the item's first position, on a coarse grid so
            // that starts repeat; now and then a later part of an earlier one.
            s.occurrenceStartMinute = random() % 20 == 0 ? -static_cast<qint64>(random() % 100)
                                                         : s.from * 1440 + 60 * static_cast<qint64>(random() % 24);
            // The remainder is taken before the multiplication, giving 30, 60, 90 or 120 minutes
            // in seconds.
            s.occurrenceSeconds = std::int64_t(60 * (30 + random() % 4 * 30));
            s.eventId = static_cast<int>(random() % 1000);
            specs.push_back(s);
        }
        // Equal starts come with the shorter occurrence first, while slots favour the longer one,
        // so the batch cannot simply take its input order. The stable sort keeps specs that are
        // equal in all three keys in the order they were drawn.
        std::stable_sort(specs.begin(), specs.end(), [](const ItemSpec& a, const ItemSpec& b) {
            return std::tie(a.occurrenceStartMinute, a.occurrenceSeconds, a.eventId)
                   < std::tie(b.occurrenceStartMinute, b.occurrenceSeconds, b.eventId);
        });
        TwinCaches caches(ItemLayout{QSize(lines, extent), Qt::Vertical, lines});
        caches.addBatch(specs);
        caches.expectSame(extent);
        if (HasFailure())
            return;
    }
}

TEST(ViewItemCache, ABatchInRowsRunsAlongX)
{
    std::deque<EventInstance> instances;
    auto make = [&](int row, int from, int to, int eventId) {
        const QDateTime start(QDate(2021, 5, 10), QTime(0, 0).addSecs(from * 60), Qt::UTC);
        instances.emplace_back(start, std::int64_t(to - from) * 60, std::uint32_t(eventId), start.date());
        auto item = std::make_unique<Item>();
        item->start = QPoint(from, row);
        item->length = to - from;
        item->instance = &instances.back();
        item->eventId = eventId;
        return item;
    };
    ItemCache one;
    ItemCache batch;
    for (ItemCache* cache : {&one, &batch})
        cache->reset(ItemLayout{QSize(7, 3), Qt::Horizontal, 3});
    std::vector<std::unique_ptr<Item>> items;
    // Each entry is row, first cell, exclusive end and event id. The last one returns to row 1
    // after row 2, so the input is not grouped by line.
    const int spans[][4] = {{1, 0, 3, 1}, {1, 2, 5, 2}, {1, 5, 7, 3}, {2, 1, 2, 4}, {1, 3, 4, 5}};
    for (const auto& s : spans) {
        auto item = make(s[0], s[1], s[2], s[3]);
        one.addItem(item);
        items.push_back(make(s[0], s[1], s[2], s[3]));
    }
    batch.addItems(std::move(items));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(one.regions(row), batch.regions(row)) << row;
    ASSERT_EQ(batch.items().size(), 5u);
    // Comparing by index relies on both caches keeping their items in the same order.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(one.items()[i]->overlapSlot, batch.items()[i]->overlapSlot) << i;
    // Three items share the region from 0 to 5, yet two slots are enough, because 0-3 and 3-4 only
    // touch. The item 5-7 starts where that region ends and gets a region of its own.
    EXPECT_EQ(batch.regions(1), (std::vector<OverlapRegion>{{0, 5, 2}, {5, 7, 1}}));
}

} // namespace ViewItemCacheTestFile
