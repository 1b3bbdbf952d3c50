/*
 * Checks how view coordinates turn into cells, lanes and calendar items. The first tests drive a
 * bare ViewTransform through its setters and compare the mappings and sizes it reports. The later
 * ones use a fixture that fills an ItemCache and asks an ItemGeometry which item lies at a pixel
 * or near a cell. The geometry shares the fixture's transform, so settings changed between two
 * lookups affect the second.
 */
#include "scheduling/views/event_instance.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

using Scheduling::EventInstance;
using Scheduling::ViewTransform;
using Scheduling::Views::Item;
using Scheduling::Views::ItemCache;
using Scheduling::Views::ItemGeometry;
using Scheduling::Views::ItemLayout;

namespace ViewTransformTestFile {

// Equal within 1e-12, absolutely or relatively.
bool nearlyEqual(double a, double b)
{
    const double d = std::abs(a - b);
    // The relative bound widens for larger values, to about 7e-10 near 700.5; the absolute one
    // covers values near zero, where the relative one shrinks away.
    return d <= 1e-12 || d <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

// A column view: 7 day columns of 24 hour cells, each cell 100 x 60 pixels.
class ColumnGeometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cache.reset(ItemLayout{QSize(7, 24), Qt::Vertical, 7});
        transform->setTransform(QTransform::fromScale(100.0, 60.0));
    }

    // Covers the hours from "from" up to but not including "to"; returns null when the cache
    // refuses the item. "from" must stay below 24, as QTime(24, 0) is invalid, while "to" may be
    // 24 because it only enters the length.
    Item* add(int column, int from, int to, int eventId, int kind = Scheduling::Views::WholeSegment)
    {
        const QDateTime start(QDate(2021, 5, 10).addDays(column), QTime(from, 0), Qt::UTC);
        instances.emplace_back(start, std::int64_t(to - from) * 3600, std::uint32_t(eventId), start.date());
        auto item = std::make_unique<Item>();
        item->start = QPoint(column, from);
        item->length = to - from;
        item->instance = &instances.back();
        item->eventId = eventId;
        item->segmentKind = kind;
        Item* raw = item.get();
        return cache.addItem(item) ? raw : nullptr;
    }

    // Items point into this container: a deque keeps its elements in place when emplace_back adds
    // more, where a vector could move them. Declared before the cache, it is also destroyed after
    // it.
    std::deque<EventInstance> instances;
    ItemCache cache;
    std::shared_ptr<ViewTransform> transform = std::make_shared<ViewTransform>();
    ItemGeometry geometry{transform, &cache};
};

TEST(ViewTransform, StartsAsIdentityWithUnitCells)
{
    ViewTransform t;
    EXPECT_TRUE(t.transform().isIdentity());
    EXPECT_EQ(t.unitSize(), QSizeF(1.0, 1.0));
    EXPECT_EQ(t.origin(), QPoint(0, 0));
    EXPECT_EQ(t.orientation(), Qt::Vertical);
    EXPECT_FALSE(t.hasFixedItemThickness());
    EXPECT_EQ(t.laneLimit(), std::numeric_limits<int>::max());
}

TEST(ViewTransform, SetTransformKeepsInverseAndUnitSize)
{
    ViewTransform t;
    // The translation is in cell units and is scaled afterwards: -3 * 100 = -300 and -40 * 2.5 =
    // -100 pixels.
    const QTransform scaled = QTransform::fromScale(100.0, 2.5).translate(-3.0, -40.0);
    t.setTransform(scaled);
    EXPECT_TRUE(nearlyEqual(t.unitSize().width(), 100.0));
    EXPECT_TRUE(nearlyEqual(t.unitSize().height(), 2.5));
    const QPointF back = t.inverse().map(scaled.map(QPointF(4.25, 700.5)));
    EXPECT_TRUE(nearlyEqual(back.x(), 4.25));
    EXPECT_TRUE(nearlyEqual(back.y(), 700.5));
    EXPECT_EQ(t.negatedTranslation(), QPoint(300, 100));

    // The same transform again: the inverse is not recomputed.
    const QTransform inverse = t.inverse();
    t.setTransform(scaled);
    EXPECT_EQ(t.inverse(), inverse);

    t.setTransform(QTransform::fromScale(0.0, 1.0));
    EXPECT_FALSE(t.isInvertible());
}

TEST(ViewTransform, OriginsAndHeaderFreeTransforms)
{
    ViewTransform t;
    t.setContentMargins(QMargins(3, 4, 5, 6));
    t.setHeaderSizes(QSize(50, 20));
    t.setViewportSize(QRect(0, 0, 800, 600));
    EXPECT_EQ(t.viewportSize(), QSize(800, 600));
    // Margin plus header: 3 + 50 and 4 + 20. The content end is 800 - 5 and 600 - 6.
    EXPECT_EQ(t.origin(), QPoint(53, 24));
    EXPECT_EQ(t.contentEnd(), QPoint(795, 594));

    t.setTransform(QTransform::fromScale(10.0, 2.0).translate(-5.0, -30.0)); // scrolled by (50, 60)
    EXPECT_EQ(t.withoutVerticalTranslation().map(QPointF(0, 0)), QPointF(-50.0, 0.0));
    EXPECT_EQ(t.withoutHorizontalTranslation().map(QPointF(0, 0)), QPointF(0.0, -60.0));

    t.setItemMargins(QMargins(2, 1, 3, 1));
    // Cells are 10 x 2 pixels here: 10 - 2 - 3 leaves 5, and 2 - 1 - 1 leaves 0.
    EXPECT_DOUBLE_EQ(t.crossLength(Qt::Horizontal), 5.0);
    EXPECT_DOUBLE_EQ(t.crossLength(Qt::Vertical), 0.0);
}

TEST_F(ColumnGeometry, TheContentOriginHitsNothing)
{
    Item* item = add(0, 0, 24, 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(geometry.itemAt(QPointF(0.0, 0.0)), nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(0.0, 30.0)), nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(50.0, 30.0)), item);
    ItemGeometry none(transform, nullptr);
    EXPECT_EQ(none.itemAt(QPointF(50.0, 30.0)), nullptr);
}

TEST_F(ColumnGeometry, ThreeLanesShareTheCellWidth)
{
    transform->setItemSpacing(2);
    ASSERT_TRUE(add(0, 0, 10, 1) && add(0, 1, 10, 2) && add(0, 2, 10, 3));
    ASSERT_EQ(cache.overlapCountAt(QPoint(0, 5)), 3);
    struct Case
    {
        double x;
        int lane;
    };
    // Two gaps of 2 leave 96 pixels, so 32 for each lane: 0 to 32, 34 to 66 and 68 to 100. Points
    // exactly on 32 or 34 count as gap.
    const Case cases[] = {{0.5, 0}, {16.0, 0}, {31.9, 0}, {32.0, -1}, {33.0, -1}, {34.0, -1},
                          {34.1, 1}, {65.9, 1}, {66.5, -1}, {68.1, 2}, {99.9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // laneAt takes cell units, hence the division; itemAt takes pixels, and y 330 lies in hour
        // 5, which all three items cover.
        EXPECT_EQ(geometry.laneAt(QPointF(c.x / 100.0, 0.5), 3), c.lane);
        Item* hit = geometry.itemAt(QPointF(c.x, 5 * 60 + 30));
        if (c.lane < 0) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->overlapSlot, c.lane);
        }
    }
}

TEST_F(ColumnGeometry, FixedLanesThatDoNotFitAreNeverHit)
{
    transform->setLaneSizing(ViewTransform::FixedThickness);
    // Lanes start every 40 + 5 pixels, at 0, 45 and 90. The third would end at 130, beyond the 100
    // pixel cell, although the lane limit admits three.
    transform->setFixedItemThickness(40);
    transform->setItemSpacing(5);
    transform->setLaneLimit(3);
    ASSERT_TRUE(add(0, 0, 10, 1) && add(0, 1, 10, 2) && add(0, 2, 10, 3));
    EXPECT_EQ(geometry.itemAt(QPointF(20.0, 330.0))->overlapSlot, 0);
    EXPECT_EQ(geometry.itemAt(QPointF(60.0, 330.0))->overlapSlot, 1);
    EXPECT_EQ(geometry.itemAt(QPointF(95.0, 330.0)), nullptr); // the third lane is cut by the cell's edge
}

TEST_F(ColumnGeometry, TimeMarginsBelongToItemsThatRunOn)
{
    transform->setItemMargins(QMargins(4, 5, 4, 5));
    Item* item = add(1, 2, 6, 1);
    Item* cut = add(2, 0, 24, 2, Scheduling::Views::MiddleSegment);
    ASSERT_TRUE(item && cut);
    // Top band of a middle cell of the item: the item runs on above.
    EXPECT_EQ(geometry.itemAt(QPointF(150.0, 3 * 60 + 2)), item);
    // The same band in its first cell: nothing above.
    EXPECT_EQ(geometry.itemAt(QPointF(150.0, 2 * 60 + 2)), nullptr);
    EXPECT_EQ(geometry.itemAt(QPointF(150.0, 5 * 60 + 58)), nullptr); // bottom band of its last cell
    // A cut segment continues above its first cell.
    EXPECT_EQ(geometry.itemAt(QPointF(250.0, 2)), cut);
    // The margins beside the lanes belong to no item.
    EXPECT_EQ(geometry.itemAt(QPointF(102.0, 3 * 60 + 30)), nullptr);
    // This point is in the top band and in the 4 pixel side margin at once; the side margin
    // decides.
    EXPECT_EQ(geometry.itemAt(QPointF(102.0, 3 * 60 + 2)), nullptr);

    // Set after the item was cached, the flag still takes effect, and only on the interactive
    // lookup.
    item->interactive = false;
    EXPECT_EQ(geometry.itemAt(QPointF(150.0, 3 * 60 + 30)), item);
    EXPECT_EQ(geometry.interactiveItemAt(QPoint(150, 3 * 60 + 30)), nullptr);
}

TEST_F(ColumnGeometry, ScaleOfZeroHitsNothing)
{
    ASSERT_TRUE(add(0, 0, 24, 1));
    transform->setTransform(QTransform::fromScale(0.0, 60.0));
    EXPECT_EQ(geometry.itemAt(QPointF(50.0, 30.0)), nullptr);
    // Restores the scale so that the margins alone cause the next miss: 100 - 60 - 60 = -20.
    transform->setTransform(QTransform::fromScale(100.0, 60.0));
    transform->setItemMargins(QMargins(60, 0, 60, 0)); // lanes of negative width
    EXPECT_EQ(geometry.itemAt(QPointF(50.0, 30.0)), nullptr);
}

TEST_F(ColumnGeometry, ItemsNearACellAlongTheTimeAxis)
{
    Item* a = add(0, 2, 4, 1);
    Item* b = add(0, 6, 8, 2);
    ASSERT_TRUE(a && b);
    // From row 3, a starts 1 row away and b 3 rows away, so a reach of 1 finds only a.
    EXPECT_EQ(geometry.itemsStartingNear(1, QPoint(0, 3)), (std::vector<Item*>{a}));
    EXPECT_EQ(geometry.itemsStartingNear(4, QPoint(0, 3)), (std::vector<Item*>{a, b}));
    // An end is the row after the last cell: b starts at 6 with length 2, so it ends at 8.
    EXPECT_EQ(geometry.itemsEndingNear(0, QPoint(0, 8)), (std::vector<Item*>{b}));
    EXPECT_TRUE(geometry.itemsEndingNear(1, QPoint(1, 8)).empty());
}

} // namespace ViewTransformTestFile
