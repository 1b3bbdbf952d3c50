/*
 * Drives a mouse handler through whole gestures and checks what it reports: ranges created, items
 * moved or resized, guides dragged, and clicks counted. Pointer events pass through the view
 * transform to cells of one day by one minute, are matched against the items and guides in two
 * caches, and are rounded to a time step or to the end of a nearby item. A press opens a pending
 * state, a left drag far enough turns it into a running one, and the release reports the result
 * through virtual hooks. The fixture records those calls and replaces the clock, so results depend
 * neither on a screen nor on timing.
 */
#include "pellin_core/diagnostics.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/mouse_area_guide_cache.h"
#include "scheduling/views/mouse_handler.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

using Scheduling::EventInstance;
using Scheduling::MouseHandler;
using Scheduling::ViewTransform;
using Scheduling::Views::Item;
using Scheduling::Views::ItemCache;
using Scheduling::Views::ItemLayout;

namespace MouseHandlerTestFile {

const QDate Monday(2026, 3, 2);

// Days count from Monday, so at(1, 9, 0) is Tuesday 09:00.
QDateTime at(int day, int hour, int minute)
{
    return QDateTime(Monday.addDays(day), QTime(hour, minute), Qt::UTC);
}

// Seven day columns of 1,440 minute cells from Monday.
class WeekMapper : public Scheduling::ViewCoordinateMapper
{
public:
    QDateTime toDateTime(QPoint cell) const override
    {
        // Row 1440 is the end of a day and valid: (1, 1440) becomes Wednesday 00:00, through the
        // extra day and the remainder 0. Rows beyond it have no time.
        if (cell.y() > 1440)
            return QDateTime();
        return QDateTime(Monday.addDays(cell.x() + (cell.y() == 1440 ? 1 : 0)),
                         QTime(0, 0).addSecs(60 * (cell.y() % 1440)), Qt::UTC);
    }
    QPoint toCell(const QDateTime& dateTime, bool) const override
    {
        // The way back is not symmetric: midnight gives row 0 of the new day, never row 1440 of
        // the day before.
        return QPoint(static_cast<int>(Monday.daysTo(dateTime.date())), Scheduling::minutesOfDay(dateTime.time()));
    }
    QPointF toCellF(const QDateTime&) const override { return QPointF(); }
};

// Records what a finished gesture asks for and changes nothing, so an item stays where it was
// added and a second gesture in the same test starts from the same place.
class RecordingHandler : public MouseHandler
{
public:
    using MouseHandler::MouseHandler;

    std::vector<std::pair<QDateTime, QDateTime>> created;
    std::vector<QDateTime> moved;
    std::vector<QDateTime> starts;
    std::vector<QDateTime> ends;

protected:
    void createRange(const QDateTime& start, const QDateTime& end) override { created.emplace_back(start, end); }
    void moveInstance(const EventInstance&, const QDateTime& start) override { moved.push_back(start); }
    void setInstanceStart(const EventInstance&, const QDateTime& start, Item*) override { starts.push_back(start); }
    void setInstanceEnd(const EventInstance&, const QDateTime& end, Item*) override { ends.push_back(end); }
};

// A week column view without headers: columns 100 pixels wide, one pixel a
// minute, so a pointer at (150, 547) is Tuesday 09:07. The time step is 15
// minutes at this zoom.
class Gestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        transform->setTransform(QTransform::fromScale(100.0, 1.0));
        transform->setViewportSize(QRect(0, 0, 700, 1440));
        cache.reset(ItemLayout{QSize(7, 1440), Qt::Vertical, 7});
        // The guide area has the size of the view in pixels, so with this transform a horizontal
        // guide's position is also its minute of the day.
        guides.setSize(QSize(700, 1440));
        handler.setSelectionHandler(selection);
        handler.setCoordinateMapper(&mapper);
        handler.setViewTransform(transform);
        handler.setItemGeometry(std::make_shared<Scheduling::Views::ItemGeometry>(transform, &cache));
        handler.setGuideGeometry(std::make_shared<Scheduling::Views::GuideGeometry>(transform, &guides));
        handler.setGrid(QSize(7, 1440));
    }

    // Adds an occurrence and the item that shows it, and returns null if the cache refuses the
    // item. Length is in minutes for the item, one cell each, and in seconds for the instance.
    Item* add(int day, int hour, int minute, int minutes)
    {
        instances.emplace_back(at(day, hour, minute), std::int64_t(minutes) * 60, std::uint32_t(instances.size()),
                               Monday.addDays(day));
        auto item = std::make_unique<Item>();
        item->start = QPoint(day, hour * 60 + minute);
        item->length = minutes;
        // The item points into the container, which is why that is a deque: adding at the back
        // leaves the addresses of earlier elements valid, where a growing vector could move them.
        item->instance = &instances.back();
        item->eventId = static_cast<int>(instances.back().eventId);
        // Read before the call, since the cache may take the item out of the pointer.
        Item* raw = item.get();
        return cache.addItem(item) ? raw : nullptr;
    }

    static QMouseEvent event(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The same point serves as local, scene and global position, as there is no window to
        // offset them.
        return QMouseEvent(type, QPointF(p), QPointF(p), QPointF(p), button, buttons, modifiers);
    }
    bool press(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return handler.mousePressEvent(event(QEvent::MouseButtonPress, p, button, button, modifiers));
    }
    bool move(QPoint p, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return handler.mouseMoveEvent(event(QEvent::MouseMove, p, Qt::NoButton, buttons, modifiers));
    }
    bool release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt leaves the released button out of the held buttons, so none are held here.
        return handler.mouseReleaseEvent(event(QEvent::MouseButtonRelease, p, button, Qt::NoButton));
    }
    // Two moves: the first finds the item, the second its edge.
    void hover(QPoint p)
    {
        move(p, Qt::NoButton);
        move(p, Qt::NoButton);
    }

    // Microseconds, moved forward by hand.
    std::int64_t now = 1'000'000'000;
    std::deque<EventInstance> instances;
    WeekMapper mapper;
    ItemCache cache;
    MouseAreaGuideCache guides;
    std::shared_ptr<ViewTransform> transform = std::make_shared<ViewTransform>();
    std::shared_ptr<Scheduling::SelectionHandler> selection = std::make_shared<Scheduling::SelectionHandler>();
    // Declared last so that it is destroyed first: its clock reads `now` through the fixture, and
    // it was given pointers to the mapper and, through the geometries, to the caches.
    RecordingHandler handler{[this] { return now; }};
};

TEST_F(Gestures, TheStepFollowsTheZoom)
{
    // On screen these steps are 15, 15, 20, 20 and 21 pixels high: the closer the zoom, the finer
    // the step.
    const std::vector<std::pair<double, int>> cases{{1.0, 15}, {0.5, 30}, {4.0, 5}, {1.0 / 3.0, 60}, {21.0, 1}};
    for (const auto& [pixelsPerMinute, step] : cases) {
        transform->setTransform(QTransform::fromScale(100.0, pixelsPerMinute));
        press(QPoint(650, 10));
        release(QPoint(650, 10));
        EXPECT_EQ(handler.quantisation().stepY(), step) << pixelsPerMinute;
        EXPECT_EQ(handler.quantisation().stepX(), 1) << "only the time axis is stepped";
    }
}

TEST_F(Gestures, ACreationStartsOnTheStepBeforeThePressAndEndsOnTheNearest)
{
    EXPECT_TRUE(press(QPoint(150, 547)));
    EXPECT_EQ(handler.state(), MouseHandler::CreatePending);
    move(QPoint(150, 570));
    EXPECT_EQ(handler.state(), MouseHandler::Creating);
    EXPECT_TRUE(handler.hasDragRanges());
    move(QPoint(150, 590));
    EXPECT_EQ(handler.dragRangeTracker().rangeStart(), QPoint(1, 540));
    // The press at 547 (09:07) goes down to 540. The pointer at 590 is 5 from 585 and 10 from 600,
    // so the end is 585, or 09:45.
    EXPECT_EQ(handler.dragRangeTracker().rangeEnd(), QPoint(1, 585));
    EXPECT_TRUE(release(QPoint(150, 590)));
    ASSERT_EQ(handler.created.size(), 1u);
    EXPECT_EQ(handler.created[0], std::make_pair(at(1, 9, 0), at(1, 9, 45)));
    EXPECT_EQ(handler.state(), MouseHandler::Idle);
    EXPECT_FALSE(handler.hasDragRanges());
}

TEST_F(Gestures, ReleasingBeforeTheDragDistanceCreatesNothing)
{
    // The distance is asked of the platform rather than fixed; one pixel less must leave the press
    // pending.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    press(QPoint(150, 547));
    move(QPoint(150, 547 + distance - 1));
    EXPECT_EQ(handler.state(), MouseHandler::CreatePending);
    release(QPoint(150, 547 + distance - 1));
    EXPECT_TRUE(handler.created.empty());
}

TEST_F(Gestures, UpwardAndBackDragsKeepOneStep)
{
    press(QPoint(150, 547)); // starts at 09:00
    move(QPoint(150, 500));
    // 500 is nearer to 495 than to 510. Dragging upward turns the range round, and the end at 540
    // + 15 = 555 keeps the step that was pressed inside it.
    EXPECT_EQ(handler.dragRangeTracker().rangeStart(), QPoint(1, 495));
    EXPECT_EQ(handler.dragRangeTracker().rangeEnd(), QPoint(1, 555)) << "the press cell plus one step";
    // Back on the starting row the range would be empty, so it keeps one step, 09:00 to 09:15.
    move(QPoint(150, 540));
    release(QPoint(150, 540));
    ASSERT_EQ(handler.created.size(), 1u);
    EXPECT_EQ(handler.created[0], std::make_pair(at(1, 9, 0), at(1, 9, 15)));
}

TEST_F(Gestures, ACreationPressNearAnEndStartsThere)
{
    add(1, 8, 0, 65); // ends 09:05
    press(QPoint(150, 547));
    move(QPoint(150, 590));
    release(QPoint(150, 590));
    ASSERT_EQ(handler.created.size(), 1u);
    // 09:05 is minute 545, two pixels above the press, and wins over the step line at 540. The far
    // end still follows the steps.
    EXPECT_EQ(handler.created[0], std::make_pair(at(1, 9, 5), at(1, 9, 45)));
}

TEST_F(Gestures, TheFarEndDoesNotSnapBackToThePressTarget)
{
    add(1, 8, 0, 65); // ends 09:05
    press(QPoint(150, 547));
    move(QPoint(160, 600));
    move(QPoint(150, 544)); // back above the press: 09:05 is not offered again
    release(QPoint(150, 544));
    ASSERT_EQ(handler.created.size(), 1u);
    // 544 is one minute from 545, but snapping there would leave nothing between start and end, so
    // it goes to 540. The range ends at 545 itself, without the extra step that a press on a step
    // line gets.
    EXPECT_EQ(handler.created[0], std::make_pair(at(1, 9, 0), at(1, 9, 5)));
}

TEST_F(Gestures, AMovedItemKeepsItsOffStepStartUntilNearerTheNextStep)
{
    add(1, 10, 7, 60);
    press(QPoint(150, 615));
    EXPECT_EQ(handler.state(), MouseHandler::MovePending);
    move(QPoint(160, 618)); // across the drag distance, three minutes on
    EXPECT_EQ(handler.state(), MouseHandler::Moving);
    // Three minutes on from 607 is 610: the old start is 3 away and the step at 615 is 5 away, so
    // the item stays.
    EXPECT_FALSE(handler.hasDragRanges()) << "still at 10:07";
    release(QPoint(160, 618));
    EXPECT_TRUE(handler.moved.empty()) << "a move back where it began reports nothing";

    press(QPoint(150, 615));
    move(QPoint(160, 619));
    // Four minutes on is 611, which is 4 from both 607 and 615, and the tie goes to the step.
    EXPECT_EQ(handler.dragRangeTracker().rangeStart(), QPoint(1, 615));
    release(QPoint(160, 619));
    ASSERT_EQ(handler.moved.size(), 1u);
    EXPECT_EQ(handler.moved[0], at(1, 10, 15));
}

TEST_F(Gestures, ShiftMovesByWholeMinutesAndStillSnapsToOccurrences)
{
    add(1, 10, 7, 60);
    press(QPoint(150, 615), Qt::LeftButton, Qt::ShiftModifier);
    move(QPoint(160, 618), Qt::LeftButton, Qt::ShiftModifier);
    release(QPoint(160, 618));
    ASSERT_EQ(handler.moved.size(), 1u);
    // With Shift the step is one minute, so 607 + 3 = 610 is taken as it is.
    EXPECT_EQ(handler.moved[0], at(1, 10, 10));

    add(1, 8, 0, 110); // ends 09:50
    press(QPoint(150, 615), Qt::LeftButton, Qt::ShiftModifier);
    // The first item still starts at 607, so 15 minutes up gives 592. The other item's end at 590
    // is two minutes away and pulls it in, even with Shift held.
    move(QPoint(160, 600), Qt::LeftButton, Qt::ShiftModifier); // start 09:52
    release(QPoint(160, 600));
    ASSERT_EQ(handler.moved.size(), 2u);
    EXPECT_EQ(handler.moved[1], at(1, 9, 50));
}

TEST_F(Gestures, AnEndEdgeDraggedTowardTheStartStopsOneStepAfterIt)
{
    add(1, 10, 7, 53); // 10:07 to 11:00
    // The item ends at 607 + 53 = 660, so this point is two pixels inside its lower edge.
    hover(QPoint(150, 658));
    EXPECT_EQ(handler.hoverZone(), MouseHandler::BottomEdge);
    // 5 is Qt::SizeVerCursor, the vertical resize arrow.
    EXPECT_EQ(handler.cursorShape(), 5);
    press(QPoint(150, 658));
    EXPECT_EQ(handler.state(), MouseHandler::ResizePending);
    move(QPoint(160, 590));
    EXPECT_EQ(handler.state(), MouseHandler::Resizing);
    release(QPoint(160, 590));
    ASSERT_EQ(handler.ends.size(), 1u);
    // The pointer at 590 is above the start at 607. The end stops at 615, the first step line
    // after the start, so the item can't turn over or become empty.
    EXPECT_EQ(handler.ends[0], at(1, 10, 15));

    // Released back on the edge: nothing to report.
    hover(QPoint(150, 658));
    press(QPoint(150, 658));
    // The sideways 15 pixels start the drag, while the end is still nearest to 660, where it was.
    move(QPoint(165, 660));
    release(QPoint(165, 660));
    EXPECT_EQ(handler.ends.size(), 1u);
}

TEST_F(Gestures, AGuideWinsOverAnItemEdge)
{
    add(1, 10, 7, 53);
    // Placed exactly on the item's end, so the pointer at 659 is in reach of both.
    auto guide = std::make_unique<MouseAreaGuide>(660, Qt::Horizontal);
    // Kept because the cache takes the guide over; the address stays good while the cache holds
    // it.
    MouseAreaGuide* raw = guide.get();
    ASSERT_EQ(guides.addGuide(guide), 0);
    hover(QPoint(150, 659));
    EXPECT_EQ(handler.hoveredGuide(), std::optional<int>(0));
    EXPECT_EQ(handler.cursorShape(), 5);
    EXPECT_TRUE(raw->isHovered());
    press(QPoint(150, 659));
    EXPECT_EQ(handler.state(), MouseHandler::GuidePending);
    EXPECT_EQ(selection->selectedGuide(), raw);
    move(QPoint(150, 700));
    EXPECT_TRUE(raw->isDragging());
    release(QPoint(150, 700));
    EXPECT_FALSE(raw->isDragging());
    EXPECT_EQ(raw->position(), 705) << "the nearest step, 11:45";
    EXPECT_TRUE(handler.ends.empty());
}

TEST_F(Gestures, ADoubleClickEventRightAfterItsPressIsAnEcho)
{
    press(QPoint(650, 10));
    release(QPoint(650, 10));
    now += 30'000;
    press(QPoint(650, 10));
    // The second press alone already makes this a double click, so the event that follows must not
    // count again.
    EXPECT_EQ(handler.clickCount(), 2);
    now += 20'000; // 50 ms after the press
    EXPECT_FALSE(handler.mouseDoubleClickEvent(
        Gestures::event(QEvent::MouseButtonDblClick, QPoint(650, 10), Qt::LeftButton, Qt::LeftButton)));
    release(QPoint(650, 10));

    now += 1'000'000;
    press(QPoint(650, 10));
    release(QPoint(650, 10));
    now += 51'000;
    // Here just one press came before, 51 ms earlier, so the event itself is taken as the second
    // click.
    EXPECT_TRUE(handler.mouseDoubleClickEvent(
        Gestures::event(QEvent::MouseButtonDblClick, QPoint(650, 10), Qt::LeftButton, Qt::LeftButton)));
    EXPECT_EQ(handler.clickCount(), 2);
}

TEST_F(Gestures, OnlyAHeldLeftButtonCrossesTheDragThreshold)
{
    EXPECT_TRUE(press(QPoint(150, 547), Qt::RightButton));
    EXPECT_EQ(handler.state(), MouseHandler::CreatePending);
    // 153 pixels is far beyond the drag distance, so it is the button that keeps the state
    // pending.
    move(QPoint(150, 700), Qt::RightButton);
    EXPECT_EQ(handler.state(), MouseHandler::CreatePending);
    // Releasing another button must not end the gesture; it lasts until the button that opened it
    // comes up.
    EXPECT_FALSE(release(QPoint(150, 700), Qt::LeftButton)) << "not the pressed button";
    EXPECT_EQ(handler.state(), MouseHandler::CreatePending);
    EXPECT_TRUE(release(QPoint(150, 700), Qt::RightButton));
    EXPECT_TRUE(handler.created.empty());
    EXPECT_EQ(handler.state(), MouseHandler::Idle);
}

TEST_F(Gestures, APressWithAnotherButtonHeldChangesNothing)
{
    press(QPoint(150, 547));
    move(QPoint(150, 600));
    // The event names the right button as pressed while left is still held, as when a second
    // button goes down in mid-drag. The running creation goes on and is reported once.
    const QMouseEvent second = Gestures::event(QEvent::MouseButtonPress, QPoint(150, 600), Qt::RightButton,
                                               Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(handler.mousePressEvent(second));
    EXPECT_EQ(handler.state(), MouseHandler::Creating);
    release(QPoint(150, 600));
    EXPECT_EQ(handler.created.size(), 1u);
}

TEST_F(Gestures, PositionsFarOutsideAreClampedToTheGrid)
{
    move(QPoint(1'000'000'000, -1'000'000'000), Qt::NoButton);
    EXPECT_EQ(handler.hoveredItem(), nullptr);
    EXPECT_EQ(handler.cursorShape(), 0);

    press(QPoint(150, 1380));
    move(QPoint(150, 2'000'000'000));
    release(QPoint(150, 2'000'000'000));
    ASSERT_EQ(handler.created.size(), 1u);
    // The far pointer is held at row 1440, which the mapper turns into midnight of the next day.
    // Without the limit the row would have no valid time.
    EXPECT_EQ(handler.created[0], std::make_pair(at(1, 23, 0), at(2, 0, 0)));
}

TEST_F(Gestures, NotEditablePressesOnlySelect)
{
    Item* item = add(1, 10, 0, 60);
    handler.setEditable(false);
    press(QPoint(150, 630));
    // The press still selects the item but opens no gesture, so the move and release that follow
    // have nothing to carry on.
    EXPECT_EQ(handler.state(), MouseHandler::Idle);
    EXPECT_TRUE(item->selected);
    move(QPoint(150, 700));
    release(QPoint(150, 700));
    EXPECT_TRUE(handler.moved.empty());
    EXPECT_TRUE(handler.created.empty());
}

TEST_F(Gestures, WithoutAMapperNothingIsReported)
{
    add(1, 10, 0, 60);
    handler.setCoordinateMapper(nullptr);
    // One drag on empty space and one on the item, so both creating and moving are tried without a
    // way to turn cells into times.
    press(QPoint(150, 300));
    move(QPoint(150, 400));
    release(QPoint(150, 400));
    press(QPoint(150, 630));
    move(QPoint(160, 700));
    release(QPoint(160, 700));
    EXPECT_TRUE(handler.created.empty());
    EXPECT_TRUE(handler.moved.empty());
}

void stderrSink(const char* text)
{
    // A death test matches its pattern against the child's standard error, so the assertion text
    // has to go there.
    fputs(text, stderr);
}

TEST(MouseHandlerDeathTest, ANullTransformIsAProgrammingError)
{
    // This style runs the test again from its start in a new process, so the sink set below is in
    // place there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&stderrSink);
    EXPECT_DEATH(
        {
            RecordingHandler handler;
            handler.setViewTransform(nullptr);
        },
        "Assert: 'viewTransform' is FALSE");
    // The sink is shared by the whole process, so the parent puts the old one back for later
    // tests.
    Pellin::setDebugPrintSink(previous);
}

} // namespace MouseHandlerTestFile
