#include "schedule_views/test_views.h"

#include "pellin_core/diagnostics.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "scheduling/views/basic_renderer.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/null_date_mapper.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_transform.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <set>

using Scheduling::EventInstance;
using Scheduling::Views::Item;
using ViewsTest::at;
using ViewsTest::ColumnView;
using ViewsTest::Monday;
using ViewsTest::RecordingHandler;

namespace ColumnViewTestFile {

struct Expected
{
    QPoint start;
    int length;
    int kind;
};

std::vector<Expected> itemsOf(const std::vector<std::unique_ptr<Item>>& items)
{
    std::vector<Expected> result;
    for (const auto& item : items)
        result.push_back({item->start, item->length, item->segmentKind});
    return result;
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.start == b.start && a.length == b.length && a.kind == b.kind;
}

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << "(" << e.start.x() << ", " << e.start.y() << ") length " << e.length << " kind " << e.kind;
}

// A week view of 2 to 8 March 2026.
std::unique_ptr<ColumnView> weekView()
{
    auto view = std::make_unique<ColumnView>();
    view->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    view->setDate(Monday);
    return view;
}

TEST(ColumnView, OccurrencesBecomeOneItemPerDay)
{
    const std::unique_ptr<ColumnView> view = weekView();
    ASSERT_EQ(view->columnCount(), 7);
    ASSERT_EQ(view->logicalSize(), QSize(7, 1440));
    struct Case
    {
        const char* name;
        EventInstance occurrence;
        std::vector<Expected> items;
    };
    const std::vector<Case> cases{
        {"within a day", EventInstance(at(1, 9, 30), 90 * 60, 1, QDate()), {{QPoint(1, 570), 90, 0}}},
        {"across midnight", EventInstance(at(3, 22), 4 * 3600, 1, QDate()),
         {{QPoint(3, 1320), 120, 2}, {QPoint(4, 0), 120, 4}}},
        {"a whole day", EventInstance(at(2, 0), 24 * 3600, 1, QDate()), {{QPoint(2, 0), 1440, 1}}},
        {"from the day before", EventInstance(at(-1, 22), 4 * 3600, 1, QDate()), {{QPoint(0, 0), 120, 4}}},
        {"into the next week", EventInstance(at(6, 23), 2 * 3600, 1, QDate()), {{QPoint(6, 1380), 60, 2}}},
        {"three days", EventInstance(at(1, 12), 48 * 3600, 1, QDate()),
         {{QPoint(1, 720), 720, 2}, {QPoint(2, 0), 1440, 3}, {QPoint(3, 0), 720, 4}}},
        {"zero length", EventInstance(at(2, 0), 0, 1, QDate()), {}},
        {"before the week", EventInstance(at(-3, 10), 3600, 1, QDate()), {}},
        {"after the week", EventInstance(at(7, 0), 3600, 1, QDate()), {}},
        {"ending at the first midnight", EventInstance(at(-1, 20), 4 * 3600, 1, QDate()), {}},
        {"spanning the week", EventInstance(at(-2, 12), 10 * 86400, 1, QDate()),
         {{QPoint(0, 0), 1440, 3}, {QPoint(1, 0), 1440, 3}, {QPoint(2, 0), 1440, 3}, {QPoint(3, 0), 1440, 3},
          {QPoint(4, 0), 1440, 3}, {QPoint(5, 0), 1440, 3}, {QPoint(6, 0), 1440, 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemsOf(view->createItems(c.occurrence)), c.items) << c.name;

    const std::vector<std::unique_ptr<Item>> parts = view->createItems(cases[5].occurrence);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1]->parts, (std::vector<Item*>{parts[0].get(), parts[2].get()}));
    EXPECT_EQ(parts[0]->instance, &cases[5].occurrence);
    EXPECT_EQ(parts[0]->eventId, 1);
}

TEST(ColumnView, CellsAndDateTimes)
{
    const std::unique_ptr<ColumnView> view = weekView();
    EXPECT_EQ(view->toDateTime(QPoint(1, 570)), at(1, 9, 30));
    EXPECT_EQ(view->toDateTime(QPoint(6, 1440)), at(7, 0));
    EXPECT_FALSE(view->toDateTime(QPoint(1, 1441)).isValid());
    EXPECT_EQ(view->toCell(at(2, 13, 5), false), QPoint(2, 785));
    EXPECT_EQ(view->toCell(at(3, 0), true), QPoint(3, 0)) << "an end at 00:00 is the next column's minute 0";
    EXPECT_EQ(view->toCell(QDateTime(), false), QPoint(0, 0));
    EXPECT_EQ(view->toCellF(at(1, 0)), QPointF(0.0, 0.0));

    // Without a mapper every cell is no date-time and no occurrence shows.
    ColumnView empty;
    EXPECT_FALSE(empty.toDateTime(QPoint(0, 0)).isValid());
    EXPECT_TRUE(empty.createItems(EventInstance(at(1, 9), 3600, 1, QDate())).empty());
}

// A shown week view: the time header on the left, each column 100 pixels
// wide and one pixel a minute, scrolled so that 08:20 is at the top.
class ShownWeek : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = weekView();
        view->setPixelsPerUnit(1.0, 1.0);
        std::unique_ptr<Scheduling::MouseHandler> handler = std::make_unique<RecordingHandler>();
        recorder = static_cast<RecordingHandler*>(handler.get());
        view->setMouseHandler(handler);
        headerWidth = view->headerSizes().width();
        view->resize(headerWidth + 700, 600);
        view->show();
        fitBody(700);
        view->verticalScrollBar()->setValue(500);
    }

    // Days of `width` / 7 pixels beside the header and the scroll bar.
    void fitBody(int width)
    {
        view->resize(view->width() + headerWidth + width - view->viewport()->width(), view->height());
        QCoreApplication::processEvents();
    }

    // A pointer move with no button held (QTest moves the system cursor for
    // those, which reaches the view only when its window is under it).
    void hoverAt(QPoint p) const
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view->viewport()->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }

    // The viewport position of a minute of a day.
    QPoint pixel(int day, int minute) const { return QPoint(headerWidth + day * 100 + 50, minute - 500); }

    const EventInstance& occurrence(int day, int hour, int minute, int minutes)
    {
        instances.emplace_back(at(day, hour, minute), std::int64_t(minutes) * 60, std::uint32_t(instances.size()),
                               Monday.addDays(day));
        view->addOccurrence(instances.back());
        return instances.back();
    }

    QImage image() const { return view->viewport()->grab().toImage(); }

    std::deque<EventInstance> instances;
    std::unique_ptr<ColumnView> view;
    RecordingHandler* recorder = nullptr;
    int headerWidth = 0;
};

TEST_F(ShownWeek, TheBodyUsesTheRoomBesideTheHeader)
{
    ASSERT_GT(headerWidth, 0);
    EXPECT_EQ(view->viewport()->width(), headerWidth + 700);
    EXPECT_DOUBLE_EQ(view->viewTransform().unitSize().width(), 100.0);
    EXPECT_DOUBLE_EQ(view->viewTransform().unitSize().height(), 1.0);
    EXPECT_EQ(view->viewTransform().transform().map(QPointF(1, 547)), QPointF(100, 47));
}

TEST_F(ShownWeek, DrawingARangeReportsQuantisedDateTimes)
{
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(1, 547));
    QTest::mouseMove(view->viewport(), pixel(1, 570));
    QTest::mouseMove(view->viewport(), pixel(1, 590));
    EXPECT_TRUE(view->mouseHandler().hasDragRanges());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(1, 590));
    ASSERT_EQ(recorder->created.size(), 1u);
    EXPECT_EQ(recorder->created[0], std::make_pair(at(1, 9, 0), at(1, 9, 45)));

    // Not across the drag distance: nothing.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(2, 600));
    QTest::mouseMove(view->viewport(), pixel(2, 600 + distance - 2));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(2, 600 + distance - 2));
    EXPECT_EQ(recorder->created.size(), 1u);
}

TEST_F(ShownWeek, MovingAndResizingOccurrences)
{
    occurrence(1, 10, 7, 53);
    view->finishOccurrences();
    hoverAt(pixel(1, 630));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(1, 615));
    QTest::mouseMove(view->viewport(), pixel(1, 627));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(1, 627));
    ASSERT_EQ(recorder->moved.size(), 1u);
    EXPECT_EQ(recorder->moved[0], at(1, 10, 15)) << "near enough to the next step to take it";

    hoverAt(pixel(1, 659));
    hoverAt(pixel(1, 658));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeVerCursor);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(1, 658));
    QTest::mouseMove(view->viewport(), pixel(1, 590));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(1, 590));
    ASSERT_EQ(recorder->ends.size(), 1u);
    EXPECT_EQ(recorder->ends[0], at(1, 10, 15));
}

TEST_F(ShownWeek, ClearingOccurrencesDuringADragCancelsItAndTheSelection)
{
    const EventInstance& entry = occurrence(1, 10, 0, 60);
    view->finishOccurrences();
    hoverAt(pixel(1, 630));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(1, 630));
    QTest::mouseMove(view->viewport(), pixel(1, 700));
    ASSERT_TRUE(view->mouseHandler().hasDragRanges());
    ASSERT_EQ(view->selectedOccurrences(), std::set<const EventInstance*>{&entry});
    view->clearOccurrences();
    EXPECT_FALSE(view->mouseHandler().hasDragRanges());
    EXPECT_EQ(view->mouseHandler().state(), Scheduling::MouseHandler::Idle);
    EXPECT_TRUE(view->selectedOccurrences().empty());
    EXPECT_TRUE(view->isEmpty());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(1, 700));
    EXPECT_TRUE(recorder->moved.empty());
}

TEST_F(ShownWeek, ARelayoutLetsGoOfTheItemsItDrops)
{
    const EventInstance& entry = occurrence(1, 10, 0, 60);
    view->finishOccurrences();
    hoverAt(pixel(1, 630));
    view->setSelection({&entry});
    ASSERT_NE(view->mouseHandler().hoveredItem(), nullptr);
    view->setColumnCount(5); // drops every item
    EXPECT_EQ(view->mouseHandler().hoveredItem(), nullptr);
    EXPECT_TRUE(view->selectedOccurrences().empty());
    hoverAt(pixel(2, 700));
    hoverAt(pixel(1, 630));
    EXPECT_EQ(view->mouseHandler().hoveredItem(), nullptr);
}

TEST_F(ShownWeek, EscapeCancelsOnlyADrag)
{
    QKeyEvent idle(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &idle);
    EXPECT_FALSE(idle.isAccepted()) << "left to a parent";

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(1, 547));
    QTest::mouseMove(view->viewport(), pixel(1, 600));
    ASSERT_TRUE(view->mouseHandler().hasDragRanges());
    QKeyEvent dragging(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &dragging);
    EXPECT_TRUE(dragging.isAccepted());
    EXPECT_FALSE(view->mouseHandler().hasDragRanges());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(1, 600));
    EXPECT_TRUE(recorder->created.empty());
}

TEST_F(ShownWeek, BlockedMouseInputIsDropped)
{
    view->setMouseInputBlocked(true);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(1, 547));
    QTest::mouseMove(view->viewport(), pixel(1, 600));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(1, 600));
    EXPECT_TRUE(recorder->created.empty());
    view->setMouseInputBlocked(false);
}

TEST_F(ShownWeek, ItemsPaintInThePaletteOnTheRenderedImage)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    view->setPalette(palette);
    const EventInstance& selected = occurrence(1, 9, 0, 60);
    occurrence(2, 9, 0, 60);
    view->finishOccurrences();
    view->setSelection({&selected});
    const QImage shot = image();
    EXPECT_EQ(shot.pixelColor(pixel(1, 570)), QColor(0, 0, 200));
    const QColor translucent = shot.pixelColor(pixel(2, 570));
    EXPECT_NEAR(translucent.red(), 105, 2);
    EXPECT_NEAR(translucent.blue(), 223, 2);
    EXPECT_EQ(shot.pixelColor(pixel(3, 570)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(pixel(3, 600)), QColor(Qt::black)) << "the 10:00 line";
    EXPECT_EQ(view->backgroundUpdates, 2)
        << "rebuilt at the first paint and once after the refill, which may hide slots";
}

// The basic renderer, noting the days of the items it paints.
class ItemRecordingRenderer : public Scheduling::BasicRenderer
{
public:
    std::vector<int> paintedDays;

protected:
    void paintItem(QPainter& painter, const QRectF& rect, const Item& state, const EventInstance* occurrence) override
    {
        paintedDays.push_back(state.start.x());
        BasicRenderer::paintItem(painter, rect, state, occurrence);
    }
};

TEST_F(ShownWeek, ARepaintOfPartOfTheViewPaintsOnlyTheItemsReachingIntoIt)
{
    auto recording = std::make_unique<ItemRecordingRenderer>();
    ItemRecordingRenderer* renderer = recording.get();
    view->setRenderer(std::move(recording));
    for (int day = 0; day < 7; ++day)
        occurrence(day, 9, 0, 60);
    view->finishOccurrences();
    QCoreApplication::processEvents();
    const QImage whole = image();

    struct Case
    {
        const char* what;
        QRect exposed;
        std::vector<int> days;
    };
    // Day columns are 100 pixels wide; an item's rectangle a pixel beside
    // the exposed part may still reach into it with its antialiased edge.
    const std::vector<Case> cases{
        {"the whole viewport", view->viewport()->rect(), {0, 1, 2, 3, 4, 5, 6}},
        {"the middle of Wednesday", QRect(pixel(2, 540).x() - 10, 0, 20, 600), {2}},
        {"Wednesday and Thursday", QRect(pixel(2, 540).x(), 0, 100, 600), {2, 3}},
        {"above the items", QRect(headerWidth, 0, 700, pixel(0, 530).y()), {}},
    };
    for (const Case& c : cases) {
        renderer->paintedDays.clear();
        view->viewport()->repaint(c.exposed);
        EXPECT_EQ(renderer->paintedDays, c.days) << c.what;
    }
    // What a part shows is what the whole paints there.
    const QRect part(pixel(2, 540).x() - 10, 0, 20, 600);
    QImage painted = whole;
    {
        QPainter painter(&painted);
        view->viewport()->render(&painter, part.topLeft(), QRegion(part));
    }
    EXPECT_EQ(painted, whole);
}

// The regions the viewport is asked to paint.
class PaintRecorder : public QObject
{
public:
    std::vector<QRegion> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

TEST_F(ShownWeek, AScrollStepPaintsOnlyWhatComesIntoViewAndShowsWhatAWholePaintShows)
{
    for (int day = 0; day < 7; ++day) {
        occurrence(day, 8, 7 * day, 50 + 9 * day);
        occurrence(day, 9, 3, 130);
        occurrence(day, 9, 40, 25);
    }
    view->finishOccurrences();
    view->setSelection({&instances[4]});
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    view->viewport()->installEventFilter(&recorder);
    QWidget* window = view->window();
    const QPoint corner = view->viewport()->mapTo(window, QPoint(0, 0));
    const auto shown = [&] {
        return window->screen()->grabWindow(window->winId()).toImage().copy(QRect(corner, view->viewport()->size()));
    };
    const int top = view->headerSizes().height();
    const int bottom = view->viewport()->height();

    struct Case
    {
        const char* what;
        QPoint wheel;
    };
    // A wheel notch scrolls three single steps; a part of one, part of that.
    const std::vector<Case> cases{
        {"a notch down", QPoint(0, -120)},
        {"a third of a notch down", QPoint(0, -40)},
        {"a notch up", QPoint(0, 120)},
        {"two notches up", QPoint(0, 240)},
    };
    for (const Case& c : cases) {
        const int before = view->verticalScrollBar()->value();
        // Below the cards: the pointer hovers none before or after.
        const QPoint at(headerWidth + 350, 550);
        QWheelEvent wheel(QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), QPoint(), c.wheel, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        recorder.painted.clear();
        QApplication::sendEvent(view->viewport(), &wheel);
        QCoreApplication::processEvents();
        const int moved = view->verticalScrollBar()->value() - before;
        ASSERT_NE(moved, 0) << c.what;
        // The strip the content uncovers; the hour header, which shows only
        // the labels that fit, and the body's edge line beside and below it.
        const QRect strip = moved > 0 ? QRect(0, bottom - moved, view->viewport()->width(), moved)
                                      : QRect(0, top + 1, view->viewport()->width(), -moved);
        const QRegion allowed = QRegion(QRect(0, top, view->viewport()->width(), 1))
                                + QRegion(QRect(0, top, headerWidth + 1, bottom - top)) + strip;
        ASSERT_FALSE(recorder.painted.empty()) << c.what;
        for (const QRegion& region : recorder.painted)
            EXPECT_TRUE((region - allowed).isEmpty()) << c.what << ": painted beyond the uncovered strip";
        EXPECT_EQ(shown(), image().convertToFormat(shown().format())) << c.what;
    }
    view->viewport()->removeEventFilter(&recorder);
}

TEST_F(ShownWeek, FixedThicknessLimitsTheSlotsToWhatFits)
{
    view->setMargins(0, 0, 0, 0);
    view->setItemSpacing(0);
    view->setItemThickness(22);
    ASSERT_TRUE(view->viewTransform().hasLaneLimit());
    EXPECT_EQ(view->viewTransform().laneLimit(), 4);

    fitBody(7 * 21);
    ASSERT_EQ(view->viewport()->width(), headerWidth + 7 * 21);
    EXPECT_EQ(view->viewTransform().laneLimit(), 0);
    occurrence(1, 9, 0, 2);
    occurrence(3, 9, 0, 1);
    view->finishOccurrences();
    const std::vector<Scheduling::CellMarker> markers = view->overflowMarkers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].firstCell, QPoint(1, 540));
    EXPECT_EQ(markers[0].lastCell, QPoint(1, 541));
    EXPECT_EQ(markers[1].firstCell, QPoint(3, 540));
    EXPECT_EQ(markers[1].kind, Scheduling::CellMarker::HiddenOccurrences);

    // Shared slots of 6 pixels at least: three fit across 21, both occurrences show.
    view->setProportionalItems();
    EXPECT_EQ(view->viewTransform().laneLimit(), 3);
    EXPECT_TRUE(view->overflowMarkers().empty());
}

TEST_F(ShownWeek, TwoHundredOverlappingOccurrencesShowWhatFitsAndMarkTheRest)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    view->setPalette(palette);
    view->setItemSpacing(2);
    for (int i = 0; i < 200; ++i)
        occurrence(1, 9, 0, 60);
    view->finishOccurrences();
    ASSERT_EQ(view->overlapCountAt(QPoint(1, 570)), 200);

    // Slots of 6 pixels at least with 2 between: 12 across a 100-pixel day,
    // each 6.5 pixels wide.
    const int shown = 12;
    EXPECT_EQ(view->viewTransform().laneLimit(), shown);
    const QImage shot = image();
    std::set<const EventInstance*> reached;
    for (int lane = 0; lane < shown; ++lane) {
        const QPoint centre(headerWidth + 100 + int(lane * 8.5 + 3.25), 570 - 500);
        EXPECT_NE(shot.pixelColor(centre), QColor(Qt::white)) << "slot " << lane << " is drawn";
        hoverAt(centre);
        const Item* hovered = view->mouseHandler().hoveredItem();
        ASSERT_NE(hovered, nullptr) << "slot " << lane;
        EXPECT_EQ(hovered->overlapSlot, lane);
        reached.insert(hovered->instance);
    }
    EXPECT_EQ(reached.size(), std::size_t(shown));

    // The others are counted as hidden over the hour they share.
    int hidden = 0;
    for (const auto& item : view->items())
        hidden += item->overlapSlot >= shown ? 1 : 0;
    EXPECT_EQ(hidden, 200 - shown);
    const std::vector<Scheduling::CellMarker> markers = view->overflowMarkers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].firstCell, QPoint(1, 540));
    EXPECT_EQ(markers[0].lastCell, QPoint(1, 599));
    EXPECT_EQ(markers[0].kind, Scheduling::CellMarker::HiddenOccurrences);
}

// The hidden runs as each cell's slots tell them: a run of cells, within
// one region, where a slot past those shown holds an occurrence.
std::vector<std::pair<QPoint, QPoint>> hiddenRunsCellByCell(const ColumnView& view, int shown)
{
    std::vector<std::pair<QPoint, QPoint>> runs;
    for (int day = 0; day < view.lineCount(); ++day) {
        for (const Scheduling::Views::OverlapRegion& region : view.regions(day)) {
            if (region.count <= shown)
                continue;
            std::optional<QPoint> first;
            QPoint last;
            for (int minute = region.start; minute <= region.end; ++minute) {
                bool hidden = false;
                if (minute < region.end) {
                    const std::vector<Item*> bySlot = view.slotsAt(QPoint(day, minute));
                    for (std::size_t s = std::size_t(shown); s < bySlot.size(); ++s)
                        hidden = hidden || bySlot[s] != nullptr;
                }
                if (hidden) {
                    first = first.value_or(QPoint(day, minute));
                    last = QPoint(day, minute);
                } else if (first) {
                    runs.emplace_back(*first, last);
                    first.reset();
                }
            }
        }
    }
    return runs;
}

TEST_F(ShownWeek, HiddenMarkersCoverTheCellsWhereASlotPastThoseShownHoldsAnOccurrence)
{
    view->setMargins(0, 0, 0, 0);
    view->setItemSpacing(0);
    view->setItemThickness(22);
    ASSERT_EQ(view->viewTransform().laneLimit(), 4);
    // Monday: six staggered by ten minutes, the fifth and sixth slots in part.
    for (int i = 0; i < 6; ++i)
        occurrence(0, 9, i * 10, 60);
    // Wednesday: two hours of five each, half an hour apart, then one that
    // follows the second straight on and so shares its region.
    for (int i = 0; i < 5; ++i) {
        occurrence(2, 10, 0, 60);
        occurrence(2, 11, 30, 60);
    }
    occurrence(2, 12, 30, 30);
    // Friday: a long one beside short ones, the fifth slot held twice with a gap.
    occurrence(4, 8, 0, 240);
    for (int i = 0; i < 3; ++i)
        occurrence(4, 8, 0, 240);
    occurrence(4, 8, 30, 30);
    occurrence(4, 10, 0, 15);
    // Saturday: three, all shown.
    for (int i = 0; i < 3; ++i)
        occurrence(5, 18, 0, 45);
    view->finishOccurrences();

    std::vector<std::pair<QPoint, QPoint>> marked;
    for (const Scheduling::CellMarker& marker : view->overflowMarkers()) {
        EXPECT_EQ(marker.kind, Scheduling::CellMarker::HiddenOccurrences);
        marked.emplace_back(marker.firstCell, marker.lastCell);
    }
    const std::vector<std::pair<QPoint, QPoint>> expected{{QPoint(0, 580), QPoint(0, 649)},
                                                          {QPoint(2, 600), QPoint(2, 659)},
                                                          {QPoint(2, 690), QPoint(2, 749)},
                                                          {QPoint(4, 510), QPoint(4, 539)},
                                                          {QPoint(4, 600), QPoint(4, 614)}};
    EXPECT_EQ(marked, expected);
    EXPECT_EQ(marked, hiddenRunsCellByCell(*view, 4));
}

TEST_F(ShownWeek, ADraggedGuideReportsTheTimesOfItsPositions)
{
    auto guide = std::make_unique<MouseAreaGuide>(600, Qt::Horizontal);
    ASSERT_EQ(view->addGuide(guide), 0);
    QSignalSpy moved(view.get(), &Scheduling::AbstractView::guidePositionChanged);
    hoverAt(pixel(2, 601));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeVerCursor);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(2, 601));
    QTest::mouseMove(view->viewport(), pixel(2, 640));
    QTest::mouseMove(view->viewport(), pixel(2, 652));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(2, 652));
    EXPECT_EQ(view->guide(0)->position(), 645);
    ASSERT_FALSE(moved.isEmpty());
    const QList<QVariant> last = moved.last();
    EXPECT_EQ(last.at(0).toInt(), 0);
    EXPECT_EQ(last.at(2).toDateTime(), at(0, 10, 45)) << "the time of day on the first day shown";
    EXPECT_EQ(moved.first().at(1).toDateTime(), at(0, 10, 0));
    EXPECT_TRUE(recorder->created.empty());

    view->setGuideDateTime(0, at(3, 12, 0), false);
    EXPECT_EQ(view->guide(0)->position(), 720) << "content pixels: the scroll position added back";
    EXPECT_EQ(moved.last().at(2).toDateTime(), at(0, 12, 0));
    view->setGuideDateTime(7, at(3, 13, 0), false); // no such guide
    EXPECT_EQ(view->guide(0)->position(), 720);
}

TEST_F(ShownWeek, ABodySmallerThanNothingDividesByNothing)
{
    view->setItemSpacing(0);
    view->setItemThickness(0);
    EXPECT_EQ(view->viewTransform().laneLimit(), 0);
    occurrence(1, 9, 0, 60);
    view->finishOccurrences();
    view->resize(20, 20);
    QCoreApplication::processEvents();
    const QTransform& t = view->viewTransform().transform();
    EXPECT_TRUE(std::isfinite(t.m11()) && std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy()));
    hoverAt(QPoint(5, 5));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(view->viewport(), QPoint(15, 15));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_FALSE(view->viewport()->grab().isNull());
}

TEST_F(ShownWeek, CtrlWheelAtTheMaximumZoomChangesNothing)
{
    PlanTransformController zoom;
    view->setZoomController(&zoom);
    zoom.setZoomRange(50.0, 200.0);
    zoom.setZoom(200.0);
    ASSERT_FALSE(zoom.getZoomInAction()->isEnabled());
    const QTransform before = view->viewTransform().transform();
    QWheelEvent wheel(QPointF(pixel(1, 600)), QPointF(pixel(1, 600)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_DOUBLE_EQ(zoom.getZoom(), 200.0);
    EXPECT_EQ(view->viewTransform().transform(), before);

    QWheelEvent none(QPointF(pixel(1, 600)), QPointF(pixel(1, 600)), QPoint(), QPoint(0, 0), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &none);
    EXPECT_DOUBLE_EQ(zoom.getZoom(), 200.0);

    // Zooming out keeps the minute under the pointer in place.
    const QPoint under = view->mouseHandler().cellAt(pixel(1, 600));
    QWheelEvent out(QPointF(pixel(1, 600)), QPointF(pixel(1, 600)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &out);
    EXPECT_LT(zoom.getZoom(), 200.0);
    EXPECT_NEAR(view->mouseHandler().cellAt(pixel(1, 600)).y(), under.y(), 2);
    view->setZoomController(nullptr);
}

TEST_F(ShownWeek, AViewSqueezedToNoBodyLeavesTheZoomItShares)
{
    PlanTransformController zoom;
    view->setZoomController(&zoom);
    // The day view beside it, hidden and small, as the calendar keeps it.
    ColumnView hidden;
    hidden.setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    hidden.setZoomController(&zoom);
    fitBody(700);
    zoom.setZoom(100.0);
    ASSERT_DOUBLE_EQ(zoom.getZoom(), 100.0);

    struct Case
    {
        const char* what;
        std::function<void()> squeeze;
    };
    const std::vector<Case> cases{
        {"the window dragged to a sliver", [&] { view->resize(view->width(), 1); }},
        {"the hidden view grabbed at its first size", [&] { hidden.grab(); }},
    };
    for (const Case& c : cases) {
        c.squeeze();
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(zoom.getZoom(), 100.0) << c.what;
        EXPECT_GT(zoom.getMinimumZoom(), 0.0) << c.what;
    }
    view->setZoomController(nullptr);
    hidden.setZoomController(nullptr);
}

// Many day columns that scroll sideways.
class WideView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view.setColumnCount(500);
        view.setPixelsPerUnit(2.0, 1.0);
        view.resize(400, 300);
        view.show();
    }

    ColumnView view;
};

TEST_F(WideView, ScrollingShiftsTheTransform)
{
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 100);
    view.horizontalScrollBar()->setValue(100);
    EXPECT_DOUBLE_EQ(view.viewTransform().transform().map(QPointF(60.0, 0.0)).x(), 20.0);

    const QTransform before = view.viewTransform().transform();
    view.setPixelsPerUnit(2.0 * (1.0 + 1e-13), 1.0);
    EXPECT_EQ(view.pixelsPerUnit(), QPointF(2.0, 1.0));
    EXPECT_EQ(view.viewTransform().transform(), before);
}

TEST_F(WideView, ShiftWheelScrollsSideways)
{
    view.horizontalScrollBar()->setValue(100);
    view.verticalScrollBar()->setValue(50);
    QWheelEvent wheel(QPointF(200, 100), QPointF(200, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_LT(view.horizontalScrollBar()->value(), 100);
    EXPECT_EQ(view.verticalScrollBar()->value(), 50);
}

void stderrSink(const char* text)
{
    fputs(text, stderr);
}

TEST(ColumnViewDeathTest, NullStrategiesAreProgrammingErrors)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&stderrSink);
    EXPECT_DEATH(
        {
            ColumnView view;
            view.setDateMapper(nullptr);
        },
        "Assert: 'mapper' is FALSE");
    EXPECT_DEATH(
        {
            ColumnView view;
            std::unique_ptr<Scheduling::MouseHandler> none;
            view.setMouseHandler(none);
        },
        "Assert: 'handler' is FALSE");
    Pellin::setDebugPrintSink(previous);
}

} // namespace ColumnViewTestFile
