/*
 * Checks how a drag over a grid becomes ranges of cells, both for a new span and for an existing
 * item that is moved or resized. The grid's orientation decides whether a line is a column or a
 * row, and a span crossing several lines is cut into one range per line. For items, the tracker
 * remembers anchor cells, and later calls set the range relative to them or to a given cell. It
 * also switches the interactive flag on all parts of the dragged item.
 */
#include "scheduling/views/drag_range_tracker.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_item.h"

#include <gtest/gtest.h>

using Scheduling::Mouse::CellRange;
using Scheduling::Mouse::DragRangeTracker;
using Scheduling::Views::Item;

namespace DragRangeTrackerTestFile {

// Day columns from 2021-05-10, one cell a minute.
class MinuteColumns : public Scheduling::ViewCoordinateMapper
{
public:
    QDateTime toDateTime(QPoint cell) const override
    {
        return QDateTime(QDate(2021, 5, 10).addDays(cell.x()), QTime(0, 0), Qt::UTC).addSecs(cell.y() * 60);
    }
    QPoint toCell(const QDateTime& dateTime, bool isEnd) const override
    {
        int day = static_cast<int>(QDate(2021, 5, 10).daysTo(dateTime.date()));
        int minute = dateTime.time().hour() * 60 + dateTime.time().minute();
        // Midnight as an end means the bottom of the day before: 05-13 at 00:00 is (2, 1440) as an
        // end but (3, 0) as a start. Without this an item ending at midnight would reach into the
        // next column.
        if (isEnd && minute == 0) {
            --day;
            minute = 1440;
        }
        return QPoint(day, minute);
    }
    QPointF toCellF(const QDateTime& dateTime) const override { return QPointF(toCell(dateTime, false)); }
};

// Spells out the expected ranges as pairs of cells; both cells of a pair belong to the range.
std::vector<CellRange> rangesOf(std::initializer_list<std::pair<QPoint, QPoint>> list)
{
    std::vector<CellRange> result;
    for (const auto& [first, last] : list)
        result.push_back({first, last});
    return result;
}

// The later of the two cells is an exclusive end, whichever comes first in the call, while the
// resulting ranges include their last cell. So an end at row 120 gives a last cell at row 119. Two
// equal cells still give a range of one cell.
TEST(DragRangeTracker, SpansAreCutPerLine)
{
    struct Case
    {
        const char* name;
        int orientation;
        QSize grid;
        QPoint a;
        QPoint b;
        std::vector<CellRange> expected;
    };
    // An end at the top of a column leaves the empty range (2, 0) to (2, -1) in the list, so code
    // reading the ranges must cope with a last cell before the first. In the final case full
    // columns stop at the grid's edge, so a huge distance gives eight ranges and not billions.
    const Case cases[] = {
        {"across columns", Qt::Vertical, QSize(7, 1440), QPoint(0, 600), QPoint(2, 120),
         rangesOf({{QPoint(0, 600), QPoint(0, 1439)}, {QPoint(1, 0), QPoint(1, 1439)}, {QPoint(2, 0), QPoint(2, 119)}})},
        {"reversed", Qt::Vertical, QSize(7, 1440), QPoint(2, 120), QPoint(0, 600),
         rangesOf({{QPoint(0, 600), QPoint(0, 1439)}, {QPoint(1, 0), QPoint(1, 1439)}, {QPoint(2, 0), QPoint(2, 119)}})},
        {"one cell", Qt::Vertical, QSize(7, 1440), QPoint(3, 600), QPoint(3, 600),
         rangesOf({{QPoint(3, 600), QPoint(3, 600)}})},
        {"upwards", Qt::Vertical, QSize(7, 1440), QPoint(3, 660), QPoint(3, 600),
         rangesOf({{QPoint(3, 600), QPoint(3, 659)}})},
        {"ends at a column top", Qt::Vertical, QSize(7, 1440), QPoint(1, 1400), QPoint(2, 0),
         rangesOf({{QPoint(1, 1400), QPoint(1, 1439)}, {QPoint(2, 0), QPoint(2, -1)}})},
        {"across rows", Qt::Horizontal, QSize(7, 6), QPoint(5, 0), QPoint(2, 1),
         rangesOf({{QPoint(5, 0), QPoint(6, 0)}, {QPoint(0, 1), QPoint(1, 1)}})},
        {"within a row", Qt::Horizontal, QSize(7, 6), QPoint(4, 2), QPoint(1, 2),
         rangesOf({{QPoint(1, 2), QPoint(3, 2)}})},
        {"far beyond the grid", Qt::Vertical, QSize(7, 1440), QPoint(0, 0), QPoint(2000000000, 5),
         rangesOf({{QPoint(0, 0), QPoint(0, 1439)}, {QPoint(1, 0), QPoint(1, 1439)}, {QPoint(2, 0), QPoint(2, 1439)},
                   {QPoint(3, 0), QPoint(3, 1439)}, {QPoint(4, 0), QPoint(4, 1439)}, {QPoint(5, 0), QPoint(5, 1439)},
                   {QPoint(6, 0), QPoint(6, 1439)}, {QPoint(2000000000, 0), QPoint(2000000000, 4)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragRangeTracker tracker;
        tracker.setGrid(c.grid, c.orientation);
        tracker.beginRange(c.a, c.b);
        EXPECT_EQ(tracker.ranges(), c.expected);
        EXPECT_TRUE(tracker.hasRanges());
        EXPECT_TRUE(tracker.isCreating());
    }
}

TEST(DragRangeTracker, RangeEndsAndWrapping)
{
    DragRangeTracker tracker;
    tracker.setGrid(QSize(7, 1440), Qt::Vertical);
    // Without a range both ends read as (0, 0), so this value alone does not tell that a range
    // exists.
    EXPECT_EQ(tracker.rangeStart(), QPoint(0, 0));
    EXPECT_EQ(tracker.rangeEnd(), QPoint(0, 0));
    tracker.setRange(QPoint(1, 600), QPoint(2, 60));
    EXPECT_EQ(tracker.rangeStart(), QPoint(1, 600));
    EXPECT_EQ(tracker.rangeEnd(), QPoint(2, 60));
    // Rows beyond a column carry over: -10 becomes 1440 - 10 = 1430 in the column before, and 1450
    // becomes row 10 of the next. Row 1440 itself stays, since it is a valid end at the bottom of
    // a column.
    EXPECT_EQ(tracker.wrapCell(QPoint(3, -10)), QPoint(2, 1430));
    EXPECT_EQ(tracker.wrapCell(QPoint(3, 1450)), QPoint(4, 10));
    EXPECT_EQ(tracker.wrapCell(QPoint(3, 1440)), QPoint(3, 1440));

    tracker.setGrid(QSize(7, 6), Qt::Horizontal);
    // In horizontal orientation the roles swap: column -2 becomes 7 - 2 = 5 one row up, and column
    // 9 becomes 2 one row down.
    EXPECT_EQ(tracker.wrapCell(QPoint(-2, 3)), QPoint(5, 2));
    EXPECT_EQ(tracker.wrapCell(QPoint(9, 3)), QPoint(2, 4));
}

// One occurrence that crosses midnight and is shown as two linked items. The items refer to the
// occurrence and to each other by plain pointers, so all of them live as members next to the
// tracker.
class DraggedItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tracker.setGrid(QSize(7, 1440), Qt::Vertical);
        tracker.setCoordinateMapper(&mapper);
        // 2021-05-12 23:50 for 30 minutes: ends on 05-13 at 00:20.
        occurrence = Scheduling::EventInstance(QDateTime(QDate(2021, 5, 12), QTime(23, 50), Qt::UTC), 30 * 60, 4,
                                               QDate(2021, 5, 12));
        // 23:50 is row 23 * 60 + 50 = 1430. Ten cells reach the end of that column, and the other
        // 20 of the 30 minutes go to the tail.
        head.start = QPoint(2, 1430);
        head.length = 10;
        head.instance = &occurrence;
        tail.start = QPoint(3, 0);
        tail.length = 20;
        tail.instance = &occurrence;
        head.parts = {&tail};
        tail.parts = {&head};
    }

    MinuteColumns mapper;
    Scheduling::EventInstance occurrence;
    Item head;
    Item tail;
    DragRangeTracker tracker;
};

TEST_F(DraggedItem, MovingWrapsIntoTheNextColumn)
{
    tracker.startItemDrag(&head);
    EXPECT_EQ(tracker.anchorStart(), QPoint(2, 1430));
    EXPECT_EQ(tracker.anchorEnd(), QPoint(3, 20));
    // The item's ranges are there from the start, but hasRanges() stays false until they differ
    // from the anchors.
    EXPECT_FALSE(tracker.hasRanges());
    EXPECT_EQ(tracker.ranges().size(), 2u);

    // Row 1430 + 30 = 1460 is 20 rows into the next column. The end moves from row 20 to 50, so
    // the length of 30 is kept.
    tracker.moveBy(QPoint(0, 30));
    EXPECT_EQ(tracker.rangeStart(), QPoint(3, 20));
    EXPECT_EQ(tracker.rangeEnd(), QPoint(3, 50));
    EXPECT_TRUE(tracker.hasRanges());
    EXPECT_FALSE(head.interactive || tail.interactive);

    // The offset counts from the anchors, not from the last position, so zero puts the item back
    // and makes its parts interactive again.
    tracker.moveBy(QPoint(0, 0));
    EXPECT_FALSE(tracker.hasRanges());
    EXPECT_TRUE(head.interactive && tail.interactive);

    // The start never leaves the last column, the end never the first.
    tracker.moveBy(QPoint(9, 0));
    EXPECT_EQ(tracker.rangeStart(), QPoint(6, 1430));
    tracker.reset();
    EXPECT_TRUE(head.interactive && tail.interactive);
    EXPECT_EQ(tracker.draggedItem(), nullptr);
    EXPECT_TRUE(tracker.ranges().empty());
}

TEST_F(DraggedItem, EdgesAreClampedToOneCell)
{
    tracker.startItemDrag(&head);
    tracker.moveEndTo(QPoint(2, 1000)); // before the start
    EXPECT_EQ(tracker.rangeStart(), QPoint(2, 1430));
    // The end cannot pass the start at row 1430, so it stops one cell after it.
    EXPECT_EQ(tracker.rangeEnd(), QPoint(2, 1431));
    EXPECT_TRUE(head.interactive);

    // Starting again returns to the anchors, so the clamped end from above does not affect the
    // next checks.
    tracker.startItemDrag(&head);
    tracker.moveStartTo(QPoint(5, 0)); // beyond the end
    // The start is pulled back to the end's column, 3. Row 0 is kept, as it already lies before
    // the end at row 20.
    EXPECT_EQ(tracker.rangeStart(), QPoint(3, 0));
    EXPECT_EQ(tracker.rangeEnd(), QPoint(3, 20));

    tracker.moveStartTo(QPoint(2, 1430)); // back on the anchor
    EXPECT_FALSE(tracker.hasRanges());
    // Resizing treats the flag the other way round from moving: the parts are not interactive on
    // the anchors and become interactive once the range differs from them.
    EXPECT_FALSE(head.interactive || tail.interactive);
    tracker.moveStartTo(QPoint(2, 1400));
    EXPECT_TRUE(tracker.hasRanges());
    EXPECT_TRUE(head.interactive && tail.interactive);
    EXPECT_EQ(tracker.rangeStart(), QPoint(2, 1400));
}

// Asking for an item's cells leaves the tracker in its creating state, while setting the anchors
// ends that state without producing ranges.
TEST_F(DraggedItem, ItemCellsStoreNothing)
{
    // Asking with the tail gives the cells of the whole occurrence, from the head's start to the
    // tail's end.
    EXPECT_EQ(tracker.itemCells(&tail), std::make_pair(QPoint(2, 1430), QPoint(3, 20)));
    EXPECT_TRUE(tracker.isCreating());
    tracker.setItemAnchors(&tail);
    EXPECT_FALSE(tracker.isCreating());
    EXPECT_TRUE(tracker.ranges().empty());
    tracker.setItemInteractive(false);
    // The anchors were set from the tail, but the flag reaches the head as well.
    EXPECT_FALSE(head.interactive || tail.interactive);
}

} // namespace DragRangeTrackerTestFile
