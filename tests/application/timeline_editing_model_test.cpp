// The timeline editor's working model on a real project: the timescale's
// window and grid, the pixel mapping, the row model's boundaries, hit tests
// and precise change reports from the real element commands, the element
// editor's selection, snapping and drags (through a small subclass whose
// hooks push the real commands), and the preset-template element editor over
// the real preset templates.

#include "application/placement_project.h"
#include "application/test_timeline_el_editor.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/delete_timeline_el_command.h"
#include "commands/operations/creation_operations.h"
#include "commands/set_timeline_el_linked_rows_command.h"
#include "editor/preset_template_element_editor.h"
#include "editor/time_position_mapper.h"
#include "editor/timeline_el_editor.h"
#include "editor/timeline_row_model.h"
#include "editor/timescale_model.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/timeline.h"
#include "programming/presets/preset_library.h"
#include "programming/presets/rainbow_preset_template.h"
#include "programming/presets/white_preset_template.h"

#include <QAction>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace TimelineEditingModelTestFile {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using Hit = TimelineRowModel::HitResult;
using Id = PresetTemplates::PresetTemplateId;
using TestElEditor = AppTest::TestTimelineElEditor;

// In milliseconds, as are all times in these tests. SetUp gives the shared timeline this length,
// so it is also the upper limit that drags and clamps run into.
constexpr std::int64_t Length = 60000;
// These ids exist only because Library's constructor maps the template uuids to them. They must
// differ from 0xFFFF, which place() takes to mean no preset.
constexpr Id WhiteId = 1;
constexpr Id RainbowId = 2;

// ---- the timescale and the mapper, on their own ----

struct Window
{
    std::int64_t start;
    std::int64_t end;
};

// Each case gets its own model with a window of 10000 to 20000 on a 60000 timeline. One zoom step
// scales the span by 1.1 and keeps the anchor's relative place: 10000 becomes 11000 about the
// middle, giving 9500 to 20500. Zooming in gives 10000 / 1.1 = 9090.9, so a window held at its
// start ends at 19090, and one held at its end starts at 10909.
TEST(Timescale, EveryOperationKeepsTheWindowInsideTheTimelineAndNoNarrowerThanASecond)
{
    struct Case
    {
        const char* what;
        std::function<void(TimescaleModel&)> operation;
        // The clamped window, not the requested one. Setting the start alone leaves the end in
        // place, while scrolling moves both and keeps the span of 10000.
        Window expected;
    };
    const std::vector<Case> cases{
        {"a narrow range is widened", [](TimescaleModel& m) { m.setRange(0ms, 500ms); }, {0, 1000}},
        {"a start later than end - 1000 stops there", [](TimescaleModel& m) { m.setStart(19500ms); }, {19000, 20000}},
        {"a negative start stops at 0", [](TimescaleModel& m) { m.setStart(-5ms); }, {0, 20000}},
        {"an end too close to the start stops 1000 after it", [](TimescaleModel& m) { m.setEnd(10200ms); },
         {10000, 11000}},
        {"an end past the length stops at it", [](TimescaleModel& m) { m.setEnd(99999ms); }, {10000, 60000}},
        {"scrolling past the end keeps the span", [](TimescaleModel& m) { m.scrollTo(99999ms); }, {50000, 60000}},
        {"scrolling before 0 keeps the span", [](TimescaleModel& m) { m.scrollTo(-1ms); }, {0, 10000}},
        {"a reversed range starts at its end", [](TimescaleModel& m) { m.setRange(30000ms, 25000ms); },
         {25000, 26000}},
        {"zooming out about the anchor", [](TimescaleModel& m) { m.zoom(15000ms, 1); }, {9500, 20500}},
        {"zooming in about an anchor left of the window uses its start",
         [](TimescaleModel& m) { m.zoom(5000ms, -1); }, {10000, 19090}},
        {"zooming in about an anchor right of the window uses its end",
         [](TimescaleModel& m) { m.zoom(90000ms, -1); }, {10909, 20000}},
        {"zooming out at the edges stops at 0 and the length", [](TimescaleModel& m) { m.zoom(15000ms, 40); },
         {0, 60000}},
    };
    for (const Case& c : cases) {
        TimescaleModel model;
        model.setLength(milliseconds(Length));
        model.setRange(10000ms, 20000ms);
        // Created after the length and range are set, so that only the operation under test is
        // counted. A clamped operation must still signal once, not once per adjusted edge.
        QSignalSpy changed(&model, &TimescaleModel::scaleChanged);
        c.operation(model);
        EXPECT_EQ(model.start().count(), c.expected.start) << c.what;
        EXPECT_EQ(model.end().count(), c.expected.end) << c.what;
        EXPECT_EQ(changed.count(), 1) << c.what;
    }
}

// The window may be longer than the timeline: a length of 500 still shows 0 to 1000. The stored
// length has its own limits: 40 is raised to 100 and 90000000 lowered to 86400000, but 0 stays 0
// and a negative length becomes 0.
TEST(Timescale, ShortAndEmptyTimelinesShowASecondAndTheLengthIsClamped)
{
    struct Case
    {
        std::int64_t length;
        std::int64_t storedLength;
        Window window;
    };
    for (const Case& c : std::vector<Case>{{500, 500, {0, 1000}},
                                           {0, 0, {0, 1000}},
                                           {-20, 0, {0, 1000}},
                                           {40, 100, {0, 1000}},
                                           {90000000, 86400000, {0, 86400000}}}) {
        TimescaleModel model;
        model.setLength(milliseconds(c.length));
        // The requested range is as long as the raw length, so for -20 it is reversed and for 0
        // empty. Both must come out as the one second window.
        model.setRange(0ms, milliseconds(c.length));
        EXPECT_EQ(model.length().count(), c.storedLength) << c.length;
        EXPECT_EQ(model.start().count(), c.window.start) << c.length;
        EXPECT_EQ(model.end().count(), c.window.end) << c.length;
    }
}

TEST(Timescale, TheLengthTellsEveryChangeAndNothingElseIsToldTwice)
{
    TimescaleModel model;
    model.setLength(milliseconds(Length));
    model.setRange(0ms, 5000ms);
    QSignalSpy changed(&model, &TimescaleModel::scaleChanged);
    model.setLength(milliseconds(Length));
    // Setting the length it already has is not a change.
    EXPECT_EQ(changed.count(), 0);
    model.setLength(40000ms); // the window stays, the change is told
    EXPECT_EQ(changed.count(), 1);
    // Neither call moves the window, which is already 0 to 5000, so the count stays at the one
    // signal from the new length.
    model.setRange(0ms, 5000ms);
    model.scrollTo(0ms);
    EXPECT_EQ(changed.count(), 1);
    // A window at its narrowest does not zoom in.
    model.setRange(3000ms, 4000ms);
    // The setRange call above did signal, so the count is reset before the zooms that must stay
    // silent.
    changed.clear();
    // Zooming in would make the span shorter than 1000, and zero steps change nothing. Neither may
    // signal, because the window is the same afterwards.
    model.zoom(3500ms, -1);
    model.zoom(3500ms, 0);
    EXPECT_EQ(changed.count(), 0);
    model.zoom(3500ms, 1);
    ASSERT_EQ(changed.count(), 1);
    // The span grows from 1000 to 1100 about 3500, the middle of the window, so 50 is added on
    // each side.
    EXPECT_EQ(model.start().count(), 2950);
    EXPECT_EQ(model.end().count(), 4050);
    // Both ends of the window count as visible. The first time outside is one millisecond past the
    // end.
    EXPECT_TRUE(model.isVisible(2950ms));
    EXPECT_TRUE(model.isVisible(4050ms));
    EXPECT_FALSE(model.isVisible(4051ms));
}

// The scale is in pixels per millisecond. Each step in the table comes to 5 px on screen: 500 ms
// at 0.01, 50 ms at 0.1, 5 ms at 1.0 and 2.5 ms at 2.0. With 50 ms steps 1234 is 24.68 steps,
// rounds to 25 and gives 1250.
TEST(Timescale, TheGridStepFollowsTheZoomAndHalvesRoundAwayFromZero)
{
    struct Case
    {
        std::int64_t time;
        double scale;
        std::int64_t snapped;
    };
    // Zero, negative, NaN and infinite scales give no usable step, so the time must come back
    // unchanged rather than go through a division.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c : std::vector<Case>{
             {1234, 0.01, 1000},   // 10 px per second: 500 ms steps
             {1250, 0.01, 1500},   // a half rounds up ...
             {-1250, 0.01, -1500}, // ... and away from zero below it
             {1234, 0.1, 1250},    // 50 ms steps
             {1224, 0.1, 1200},
             {1234, 2.0, 1235}, // 2.5 ms steps
             {-1234, 2.0, -1235},
             {1232, 2.0, 1232}, // 1232.5 truncated
             {1234, 1.0, 1235}, // 5 ms steps
             {1234, 0.02, 1250}, // a 1000 ms step is 20 px: quartered to 250
             {1234, 0.0, 1234},
             {1234, -1.0, 1234},
             {1234, nan, 1234},
             {1234, infinity, 1234},
         })
        EXPECT_EQ(TimescaleModel::snapTime(c.time, c.scale), c.snapped) << c.time << " at " << c.scale;
}

// At 0.1 px per millisecond, 5 ms is 0.5 px and rounds to column 1, while 4 ms gives column 0.
// Below zero the result leans towards zero: -5 ms is column 0, and column -1 is time -9 although
// the exact value is -10.
TEST(Timescale, TheMapperRoundsToTheNearestColumnAndTime)
{
    TimePositionMapper mapper;
    // With no ranges set there is nothing to divide by, so both conversions and the scale answer
    // 0.
    EXPECT_EQ(mapper.timeToPos(500), 0);
    EXPECT_EQ(mapper.posToTime(50), 0);
    EXPECT_EQ(mapper.scale(), 0.0);
    // The return value tells whether the range changed, so repeating the same range gives false.
    EXPECT_TRUE(mapper.setTimeRange(0, 1000));
    EXPECT_FALSE(mapper.setTimeRange(0, 1000));
    mapper.setPosRange(0, 100);
    struct Case
    {
        std::int64_t time;
        std::int32_t pos;
    };
    for (const Case& c : std::vector<Case>{{5, 1}, {4, 0}, {0, 0}, {1000, 100}, {995, 100}, {994, 99}, {-5, 0}})
        EXPECT_EQ(mapper.timeToPos(c.time), c.pos) << c.time;
    // The same struct read the other way: here the column is the input and the time the expected
    // result.
    for (const Case& c : std::vector<Case>{{10, 1}, {0, 0}, {1000, 100}, {-9, -1}})
        EXPECT_EQ(mapper.posToTime(c.pos), c.time) << c.pos;
    EXPECT_DOUBLE_EQ(mapper.scale(), 0.1);
    EXPECT_EQ(mapper.clampTime(-3), 0);
    // Clamping and containment include both ends of the range: 1000 is contained and 2000 is
    // brought back to it.
    EXPECT_EQ(mapper.clampTime(2000), 1000);
    EXPECT_EQ(mapper.clampPos(101), 100);
    EXPECT_TRUE(mapper.containsTime(1000));
    EXPECT_FALSE(mapper.containsPos(-1));
    // A window starting later and pixels starting later.
    mapper.setTimeRange(2000, 4000);
    mapper.setPosRange(10, 210);
    // Both offsets count: 3000 is 1000 past the window's start, which is 100 px at 0.1 px per
    // millisecond, added to the first column 10.
    EXPECT_EQ(mapper.timeToPos(3000), 110);
    EXPECT_EQ(mapper.posToTime(110), 3000);
}

// ---- the row model and the element editor on a real project ----

// Rows given by the test; names made once and counted; new elements handed on.
class TestRowModel : public TimelineRowModel
{
public:
    // Returned as they stand by rows(). Fill this before setting the timeline; with no rows here,
    // even a row that has elements on the timeline has no boundaries in the model.
    std::vector<std::uint64_t> shownRows;
    // Counts real calls of createElementName, so a test can tell a cached name from one that was
    // made again.
    int namesMade = 0;
    // One entry per call of selectAddedElements, so a test can see both which elements were handed
    // on and how often.
    std::vector<Pellin::Bitvector> selected;

protected:
    std::vector<std::uint64_t> rows() const override { return shownRows; }
    QString createElementName(std::uint32_t index) override
    {
        ++namesMade;
        return QStringLiteral("Element %1").arg(index);
    }
    void selectAddedElements(const Pellin::Bitvector& elementIds) override { selected.push_back(elementIds); }
};

// The row-checking part is the application's: every preset suits every element here.
class TestPresetEditor : public PresetTemplates::ElementEditor
{
public:
    using ElementEditor::ElementEditor;
    // The size test comes first because begin() may not be dereferenced on an element without
    // rows. An element linked to two rows is refused too, since the check is made for a single
    // row.
    bool canApplyToElement(Id id, const TimelineEl& element) const override
    {
        return element.linkedRows.size() == 1 && canApplyToRow(id, element.linkedRows.begin()->toUInt64());
    }
};

class Library : public PresetTemplates::Library
{
public:
    // The ids are bound to the templates by uuid, so the pairs given to setIds must name the same
    // uuids as the catalogue entries added above.
    Library()
    {
        addTemplate(PresetTemplates::catalogueEntry<WhitePresetTemplate>());
        addTemplate(PresetTemplates::catalogueEntry<RainbowPresetTemplate>());
        setIds({{WhitePresetTemplate::staticUuid(), WhiteId}, {RainbowPresetTemplate::staticUuid(), RainbowId}});
    }
    QUuid defaultTemplateUuid() const override { return WhitePresetTemplate::staticUuid(); }
};

class TimelineEditing : public AppTest::PlacementProject
{
protected:
    // The base class goes first because the fixtures and the timeline are created in the project
    // it sets up.
    void SetUp() override
    {
        PlacementProject::SetUp();
        // Replaces the waiter used by the commands with one that returns at once, so commands run
        // here do not wait for anything. TearDown puts an empty function back, as the setting is
        // static and would outlast the test.
        TimelineElCommand::setIdleWaiter([] {});
        // Two lamps, one row each.
        const std::uint32_t lamp = model({QPoint(0, 0)});
        // The row keys are the fixture keys in their 64 bit form, the same form that place() turns
        // back into a key for linkedRows. Two fixtures are needed for two separate rows.
        rowA = FixOrGroupKey::makeFixture(std::uint16_t(fixture(lamp))).toUInt64();
        rowB = FixOrGroupKey::makeFixture(std::uint16_t(fixture(lamp))).toUInt64();
        edit([this] {
            timelineId = VeskoOperations::createTimeline();
            Archive::editObject<Timeline>(timelineId)->setLength(std::int32_t(Length));
        });
        index();
        // Set before any call of show(), because the model takes its rows from this list.
        rows.shownRows = {rowA, rowB};
    }
    void TearDown() override
    {
        // Must come before the rest is torn down. The commands hold a callback pointer to rows,
        // and rows is declared after stack and so destroyed before it. Clearing here also drops
        // them while the project they edit is still set up.
        stack.clear();
        TimelineElCommand::setIdleWaiter({});
        PlacementProject::TearDown();
    }

    // A key that no row has.
    static std::uint64_t rowKey(std::uint16_t n) { return FixOrGroupKey::make(5, n).toUInt64(); }

    // An element on the row, written as a saved project holds it; its index.
    std::uint32_t place(std::uint64_t row, std::int32_t start, std::int32_t end, Id preset = 0xFFFF)
    {
        // Written straight into the timeline through edit(), not through a command, so there is no
        // undo step and no report to the row model. Call show() after placing elements, or the
        // model will not know them.
        std::uint32_t index = 0;
        edit([&] {
            TimelineEl element;
            element.setType(TimelineElColour);
            // The default 0xFFFF skips the template, leaving an element that has a type but no
            // preset parameters. The preset tests must therefore pass an id.
            if (preset != 0xFFFF)
                library.createTemplate(preset)->initialiseElement(element);
            element.linkedRows.insert(FixOrGroupKey::fromUInt64(row));
            // Takes what addElement records about the operation. It is dropped at the end of the
            // edit because nothing here needs to undo the placing.
            TimelineOperations ops;
            index = Archive::editObject<Timeline>(timelineId)->addElement(element, start, end, 0, 0, Timeline::NoId,
                                                                         -1, ops);
        });
        return index;
    }
    // Setting the same timeline again is not skipped: the model reads it afresh and the editor
    // empties its selection. So call this before selecting, not after.
    void show() { rows.setTimeline(std::int32_t(timelineId)); }
    std::pair<std::int64_t, std::int64_t> span(std::uint32_t index) const
    {
        return {rows.elementStart(index), rows.elementEnd(index)};
    }
    static Pellin::Bitvector bits(std::initializer_list<std::uint32_t> indexes)
    {
        // The reports carry sets of this fixed size whatever the highest index is, so an expected
        // set has to be made with the same size to compare equal.
        Pellin::Bitvector set(TimelineRowModel::ChangeSetSize);
        for (std::uint32_t i : indexes)
            set.set(i);
        return set;
    }
    void selectOnly(std::initializer_list<std::uint32_t> indexes)
    {
        // Clears and then selects one element at a time, so listeners see each intermediate
        // selection. Tests that watch signals across this call can only ask for at least one.
        editor.clearSelection();
        for (std::uint32_t i : indexes)
            editor.select(i, TimelineElEditor::Select);
    }

    std::uint32_t timelineId = 0;
    std::uint64_t rowA = 0;
    std::uint64_t rowB = 0;
    // Owns the commands pushed by the editor's hook or by a test. Its count is the number of undo
    // steps, which is how the tests tell one merged edit from several.
    QUndoStack stack;
    Library library;
    // Declared before editor, which is constructed with a pointer to it and so must also be
    // destroyed first.
    TestRowModel rows;
    // The hook takes ownership of the command and answers whether it was run. Drags and preset
    // changes both reach the undo stack through here.
    TestElEditor editor{&rows, [this](std::unique_ptr<TimelineElCommand> command) {
                            // Has to be set before the push, because QUndoStack::push runs the
                            // command at once and its report would otherwise miss the row model.
                            command->setCallback(&rows);
                            // A command that would change nothing or cannot run is not pushed. The
                            // unique_ptr then deletes it and no undo step appears.
                            if (!command->isValid())
                                return false;
                            // The stack takes ownership of the raw pointer, so it must be released
                            // and not merely passed.
                            stack.push(command.release());
                            return true;
                        }};
};

TEST_F(TimelineEditing, TouchingElementsShareOneBoundaryAndHitsFindTheNearerEdge)
{
    const std::uint32_t e = place(rowA, 0, 1000);
    const std::uint32_t f = place(rowA, 1000, 2000);
    const std::uint32_t narrow = place(rowA, 5000, 5060);
    show();
    const auto* edges = rows.rowBoundaries(rowA);
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(edges->count(1000), 1u);
    // The pair holds the element that starts at this time first and the one that ends there
    // second. The shared time is stored once, which leaves five boundaries for three elements: 0,
    // 1000, 2000, 5000 and 5060.
    EXPECT_EQ(edges->at(1000), std::make_pair(std::int32_t(f), std::int32_t(e)));
    EXPECT_EQ(edges->size(), 5u);

    struct Case
    {
        // An edge hit reports the boundary's own time, a body hit the time asked for. An edge is
        // caught from less than 5 px away: 2004 at 1 px per millisecond still hits the end at
        // 2000, 2005 does not. At 0.1, 4990 is 1 px from 5000 and hits that start.
        std::int64_t time;
        double scale;
        std::optional<Hit> hit;
    };
    // Signed copies, because hits and lookups use a signed index in which -1 stands for no
    // element.
    const std::int32_t E = std::int32_t(e), F = std::int32_t(f), N = std::int32_t(narrow);
    for (const Case& c : std::vector<Case>{
             {998, 1.0, Hit{E, 1000, Hit::EndEdge}},
             {1002, 1.0, Hit{F, 1000, Hit::StartEdge}},
             {1000, 1.0, Hit{E, 1000, Hit::EndEdge}},
             {500, 1.0, Hit{E, 500, Hit::Body}},
             {3, 1.0, Hit{E, 0, Hit::StartEdge}},
             {1500, 1.0, Hit{F, 1500, Hit::Body}},
             {2004, 1.0, Hit{F, 2000, Hit::EndEdge}},
             {2005, 1.0, std::nullopt},
             {3000, 1.0, std::nullopt},
             {4996, 1.0, Hit{N, 5000, Hit::StartEdge}},
             {5030, 1.0, Hit{N, 5030, Hit::Body}},
             {5030, 0.1, Hit{N, 5060, Hit::EndEdge}}, // 3 px from both edges: the end
             {4990, 0.1, Hit{N, 5000, Hit::StartEdge}},
         })
        EXPECT_EQ(rows.hitTest(rowA, c.time, c.scale), c.hit) << c.time << " at " << c.scale;
    EXPECT_EQ(rows.hitTest(rowB, 500, 1.0), std::nullopt);       // an empty row
    EXPECT_EQ(rows.hitTest(rowKey(9), 500, 1.0), std::nullopt);  // no row

    // An element covers its end but not its start, so at the shared time 1000 the answer is the
    // earlier element, in agreement with the hit test.
    EXPECT_EQ(rows.elementAt(rowA, 1000), E);
    EXPECT_EQ(rows.elementAt(rowA, 0), -1); // the start counts as outside
    EXPECT_EQ(rows.elementAt(rowA, 1), E);
    EXPECT_EQ(rows.elementAt(rowA, 3000), -1);
    // Without a later element the timeline's length is the limit, and without an earlier one it is
    // 0. An end exactly at the time asked for counts as previous, so 1000 answers 1000.
    EXPECT_EQ(rows.nextStart(rowA, 5060), Length);
    EXPECT_EQ(rows.nextStart(rowA, 2000), 5000);
    EXPECT_EQ(rows.previousEnd(rowA, 0), 0);
    EXPECT_EQ(rows.previousEnd(rowA, 1000), 1000);
    EXPECT_EQ(rows.previousEnd(rowA, 5000), 2000);
    // The flag decides on which side a boundary at exactly the given time falls. With true, 1000
    // is the later limit and the gap is 0 to 1000, inside the first element; with false it is the
    // earlier limit and the gap is 1000 to 2000.
    const auto around = rows.neighbours(rowA, 1000, true);
    EXPECT_EQ(around.earlierTime(), 0);
    EXPECT_EQ(around.laterTime(), 1000);
    EXPECT_EQ(around.earlierElement(), E);
    EXPECT_EQ(around.laterElement(), E);
    const auto after = rows.neighbours(rowA, 1000, false);
    EXPECT_EQ(after.earlierTime(), 1000);
    EXPECT_EQ(after.earlierElement(), F);
    EXPECT_EQ(after.laterTime(), 2000);
    EXPECT_EQ(rows.neighbours(rowB, 5, true).laterTime(), TimelineRowModel::NoTimeAfter);
    // Reaches one millisecond into the element starting at 5000, which is enough to count as
    // occupied.
    EXPECT_TRUE(rows.isSpanOccupied(rowA, 2500, 5001));
    EXPECT_FALSE(rows.isSpanOccupied(rowA, 2000, 5000)); // touching does not count

    EXPECT_EQ(rows.nearestBoundary(1900, 0, false, false), 2000);
    // The last flag leaves the timeline's own end out. From 59000 the nearest element edge is then
    // 5060; without the flag the length at 60000 is nearer.
    EXPECT_EQ(rows.nearestBoundary(59000, 0, false, true), 5060);
    EXPECT_EQ(rows.nearestBoundary(59000, 0, false, false), Length);
    TestRowModel none;
    none.setTimeline(std::int32_t(timelineId));
    EXPECT_EQ(none.nearestBoundary(1234, 0, false, false), 0); // a timeline with no rows
    // A row the model does not show gives null, which differs from a shown row without elements:
    // that one gives an empty map.
    EXPECT_EQ(none.rowBoundaries(rowA), nullptr);
}

TEST_F(TimelineEditing, TheTimelineAndItsElementsAreReadThroughTheModel)
{
    const std::uint32_t e = place(rowA, 100, 900);
    // Before a timeline is set the id is -1 and the length 0, so clamping brings every time to 0.
    // Reading an element throws instead of returning a default.
    EXPECT_EQ(rows.timelineId(), -1);
    EXPECT_EQ(rows.timelineLength(), 0);
    EXPECT_EQ(rows.clampToTimeline(500), 0);
    EXPECT_THROW(rows.element(e), std::runtime_error);
    QSignalSpy changed(&rows, &TimelineRowModel::timelineChanged);
    QSignalSpy reset(&rows, &TimelineRowModel::modelReset);
    // Two spies can count but cannot tell which signal came first, so both signals also write into
    // one list.
    std::vector<std::string> order;
    QObject::connect(&rows, &TimelineRowModel::timelineChanged, [&] { order.push_back("timeline"); });
    QObject::connect(&rows, &TimelineRowModel::modelReset, [&] { order.push_back("reset"); });
    show();
    // Listeners to timelineChanged run before the reset is announced, so they must not count on
    // having seen modelReset yet.
    EXPECT_EQ(order, (std::vector<std::string>{"timeline", "reset"}));
    EXPECT_EQ(rows.timelineId(), std::int32_t(timelineId));
    EXPECT_EQ(rows.timelineLength(), Length);
    EXPECT_EQ(rows.clampToTimeline(-4), 0);
    EXPECT_EQ(rows.clampToTimeline(Length + 4), Length);
    EXPECT_EQ(rows.elementCount(), 1u);
    EXPECT_TRUE(rows.allElementIds().test(e));
    EXPECT_EQ(rows.elementDuration(e), 800);
    EXPECT_EQ(rows.elementFadeTime(e), 0);
    // The index after the only element was never used, and the time getters throw for it just as
    // element() does.
    EXPECT_THROW(rows.elementStart(e + 1), std::runtime_error);
    EXPECT_EQ(rows.rowIndexOf(rowB), std::optional<std::size_t>(1));
    EXPECT_EQ(rows.rowIndexOf(rowKey(9)), std::nullopt);
    ASSERT_NE(rows.rowKeyAt(0), nullptr);
    EXPECT_EQ(*rows.rowKeyAt(0), rowA);
    // There are two rows, so 2 is the first position past the end. Positions out of range give
    // null rather than throwing.
    EXPECT_EQ(rows.rowKeyAt(2), nullptr);
    EXPECT_EQ(rows.rowBoundariesAt(2), nullptr);
    // A name is made once.
    EXPECT_EQ(rows.elementName(e), QStringLiteral("Element %1").arg(e));
    rows.elementName(e);
    EXPECT_EQ(rows.namesMade, 1);
    EXPECT_TRUE(rows.elementIcon(e).isNull());
    rows.clearTimeline();
    EXPECT_EQ(rows.timelineId(), -1);
    EXPECT_TRUE(rows.rowKeys().empty());
    // One for showing the timeline and one for clearing it.
    EXPECT_EQ(changed.count(), 2);
    // A timeline that does not exist is none.
    rows.setTimeline(std::int32_t(timelineId + 100));
    EXPECT_EQ(rows.timelineId(), -1);
    // Showing, clearing and the failed attempt each reset the model, the last one even though no
    // timeline was set before it either.
    EXPECT_EQ(reset.count(), 3);
}

TEST_F(TimelineEditing, BoundariesAreBuiltLazilyAndDroppedPerRowOnEachReport)
{
    const std::uint32_t a = place(rowA, 0, 1000);
    const std::uint32_t b = place(rowB, 0, 1000);
    show();
    // Setting the timeline builds no edges. The first rowBoundaries call for a row does, and
    // isRowBuilt only looks without building.
    EXPECT_FALSE(rows.isRowBuilt(rowA));
    rows.rowBoundaries(rowA);
    rows.rowBoundaries(rowB);
    EXPECT_TRUE(rows.isRowBuilt(rowA));
    QSignalSpy changed(&rows, &TimelineRowModel::elementsChanged);
    QSignalSpy added(&rows, &TimelineRowModel::elementsAdded);
    QSignalSpy deleted(&rows, &TimelineRowModel::elementsDeleted);

    auto end = std::make_unique<SetTimelineElEndTimeCommand>(timelineId, std::map<std::uint32_t, std::int32_t>{{a, 1500}},
                                                             TimelineElCommand::NoMerge);
    end->setCallback(&rows);
    // The push runs the command, which reports to rows, which emits the signal, all before the
    // next line. No event loop is needed.
    stack.push(end.release());
    ASSERT_EQ(changed.count(), 1);
    // The first at() picks the signal, the second its argument. Comparing the whole set also
    // proves that no other element was named.
    const auto set = changed.at(0).at(0).value<Pellin::Bitvector>();
    EXPECT_EQ(set.size(), TimelineRowModel::ChangeSetSize);
    EXPECT_EQ(set, bits({a})); // precisely that element
    EXPECT_FALSE(rows.isRowBuilt(rowA));
    EXPECT_TRUE(rows.isRowBuilt(rowB)); // untouched rows keep their edges
    // Asking again rebuilds the row from the changed element, so the new end at 1500 appears.
    EXPECT_EQ(rows.rowBoundaries(rowA)->count(1500), 1u);
    EXPECT_EQ(rows.elementEnd(a), 1500);

    // Modified: the name is made again.
    rows.elementName(b);
    // A copy, so changing it leaves the stored element alone until the command writes it back.
    auto modified = rows.element(b);
    modified.value1 = 7;
    auto modify = std::make_unique<ModifyTimelineElCommand>(
        timelineId, std::map<std::uint32_t, TimelineEl>{{b, modified}}, QStringLiteral("Modify"), -1);
    modify->setCallback(&rows);
    stack.push(modify.release());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<Pellin::Bitvector>(), bits({b}));
    EXPECT_FALSE(rows.hasCachedLabel(b));
    EXPECT_EQ(rows.element(b).value1, 7u);
    EXPECT_FALSE(rows.isRowBuilt(rowB));
    // Built again on purpose, so that the deletion below can be shown to leave this row's edges
    // standing.
    rows.rowBoundaries(rowB);

    // Deleted: the row no longer shows it on its next query.
    auto remove = std::make_unique<DeleteTimelineElCommand>(timelineId, std::set<std::uint32_t>{a});
    remove->setCallback(&rows);
    stack.push(remove.release());
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).value<Pellin::Bitvector>(), bits({a}));
    // The row is still shown, so the call returns an empty map and not null.
    EXPECT_TRUE(rows.rowBoundaries(rowA)->empty());
    EXPECT_TRUE(rows.isRowBuilt(rowB));

    // Undone: added back, but not handed on for selection.
    stack.undo();
    // Only the deletion is undone. The element returns with the end of 1500 set earlier, giving
    // the two boundaries 0 and 1500.
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<Pellin::Bitvector>(), bits({a}));
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_EQ(rows.rowBoundaries(rowA)->size(), 2u);

    // Created: handed on once.
    CreateTimelineElementsCommand::Element element;
    element.element.setType(TimelineElColour);
    element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(rowB));
    element.start = 2000;
    element.end = 3000;
    auto create = std::make_unique<CreateTimelineElementsCommand>(timelineId, element);
    create->setCallback(&rows);
    // A plain pointer kept for reading, since release() hands ownership to the stack. It stays
    // valid only while the command is on the stack, and the created index is read after the push
    // has run it.
    CreateTimelineElementsCommand* made = create.get();
    stack.push(create.release());
    ASSERT_EQ(rows.selected.size(), 1u);
    EXPECT_EQ(rows.selected[0], bits({made->indexes().front()}));
}

TEST_F(TimelineEditing, AnElementThatChangesRowsLeavesTheEdgesOfItsOldRow)
{
    const std::uint32_t a = place(rowA, 0, 1000);
    place(rowB, 2000, 3000);
    show();
    // Builds the edges of both rows first. Without this the later queries would build them fresh
    // and could not show whether old edges were dropped.
    ASSERT_EQ(rows.rowBoundaries(rowA)->size(), 2u);
    ASSERT_EQ(rows.rowBoundaries(rowB)->size(), 2u);
    QSignalSpy changed(&rows, &TimelineRowModel::elementsChanged);

    // Linked to both rows, then back by undo.
    auto link = std::make_unique<SetTimelineElLinkedRowsCommand>(
        timelineId, a, std::set<FixOrGroupKey>{FixOrGroupKey::fromUInt64(rowA), FixOrGroupKey::fromUInt64(rowB)}, -1);
    link->setCallback(&rows);
    stack.push(link.release());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rows.elementAt(rowA, 500), std::int32_t(a));
    EXPECT_EQ(rows.elementAt(rowB, 500), std::int32_t(a));
    // The row's own element gives 2000 and 3000, the newly linked one adds 0 and 1000.
    EXPECT_EQ(rows.rowBoundaries(rowB)->size(), 4u);
    stack.undo();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(rows.elementAt(rowA, 500), std::int32_t(a));
    // The undo report must drop the edges of the row the element has just left. At that moment its
    // linked rows no longer name that row, so looking only at the element's current rows would
    // leave its edges behind.
    EXPECT_EQ(rows.elementAt(rowB, 500), -1);
    EXPECT_EQ(rows.rowBoundaries(rowB)->size(), 2u);
}

TEST_F(TimelineEditing, ReportsOfElementsThatAreGoneOrOfOtherTimelinesAreIgnored)
{
    const std::uint32_t a = place(rowA, 0, 1000);
    show();
    rows.rowBoundaries(rowA);
    QSignalSpy changed(&rows, &TimelineRowModel::elementsChanged);
    QSignalSpy deleted(&rows, &TimelineRowModel::elementsDeleted);
    QSignalSpy added(&rows, &TimelineRowModel::elementsAdded);
    // Indexes with no element, from the very next one up to the largest 32 bit value, so the
    // handler has to check an index before using it to reach an element or a bit.
    rows.notifyStartTimesChanged(timelineId, {a + 1, 20000, 0xFFFFFFFFu});
    rows.notifyElementsModified(timelineId, {a + 7});
    rows.notifyElementsDeleted(timelineId, {a + 3});
    rows.notifyElementsAdded(timelineId, {40000}, false);
    // Here the element does exist and only the timeline id differs, so the id alone must be enough
    // to reject the report.
    rows.notifyEndTimesChanged(timelineId + 1, {a});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(added.count(), 0);
    EXPECT_TRUE(rows.isRowBuilt(rowA));
    EXPECT_TRUE(rows.selected.empty());

    // A reload waits while a command runs.
    QSignalSpy reset(&rows, &TimelineRowModel::modelReset);
    rows.notifyCommandActive(true);
    rows.reloadTimeline();
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(rows.isRowBuilt(rowA));
    rows.notifyCommandActive(false);
    rows.reloadTimeline();
    // One reset in total: the reload asked for while the command was active is not made up in
    // addition to this one.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_FALSE(rows.isRowBuilt(rowA));
}

TEST_F(TimelineEditing, TheSelectionGrowsClearsAndTellsEveryChange)
{
    show();
    QSignalSpy changed(&editor, &TimelineElEditor::selectionChanged);
    editor.select(2, TimelineElEditor::Select);
    // The selection grows just far enough to hold the highest selected index: selecting 2 gives a
    // size of 3. No element need exist at that index.
    EXPECT_EQ(editor.selection().size(), 3u);
    struct Case
    {
        std::uint32_t index;
        int flags;
        std::size_t size;
        std::vector<std::uint32_t> selected;
    };
    // The rows build on each other, so their order matters. Clearing empties the bits but keeps
    // the size of 11, and every call signals once even when no bit changes.
    for (const Case& c : std::vector<Case>{
             {10, TimelineElEditor::Deselect, 3, {2}}, // beyond the size: nothing, but told
             {10, TimelineElEditor::Select, 11, {2, 10}},
             {2, TimelineElEditor::Select | TimelineElEditor::Deselect, 11, {2, 10}}, // Select wins
             {2, TimelineElEditor::Deselect, 11, {10}},
             {4, TimelineElEditor::Select | TimelineElEditor::ClearFirst, 11, {4}},
             {4, TimelineElEditor::ClearFirst, 11, {}},
         }) {
        const int before = changed.count();
        editor.select(c.index, c.flags);
        EXPECT_EQ(changed.count(), before + 1) << c.index;
        EXPECT_EQ(editor.selection().size(), c.size) << c.index;
        std::vector<std::uint32_t> selected;
        for (std::uint32_t i = 0; i < 12; ++i)
            if (editor.isSelected(i))
                selected.push_back(i);
        EXPECT_EQ(selected, c.selected) << c.index;
    }
    // An index past the selection's size is simply not selected, so callers need not check the
    // size first.
    EXPECT_FALSE(editor.isSelected(500));
    // The hook follows each signal.
    EXPECT_EQ(editor.calls.back(), "selection");

    // Another timeline empties a non-empty selection once, then tells.
    editor.select(1, TimelineElEditor::Select);
    editor.calls.clear();
    changed.clear();
    show();
    EXPECT_EQ(editor.selection().size(), 0u);
    EXPECT_EQ(changed.count(), 1);
    // The selection is emptied before the timeline hook runs, so the hook does not see indexes
    // that belonged to the earlier contents.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"selection", "timeline"}));
    editor.calls.clear();
    show();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"timeline"}));
}

TEST_F(TimelineEditing, TheSelectionsExtentAndTheSelectedRange)
{
    const std::uint32_t e = place(rowA, 1000, 2000);
    const std::uint32_t f = place(rowA, 2500, 2700);
    const std::uint32_t g = place(rowB, 1000, 5000);
    place(rowA, 3000, 3500);
    show();
    // With nothing selected the gaps are the largest possible value, so taking a minimum with them
    // sets no limit.
    EXPECT_EQ(editor.smallestGapBefore(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(editor.smallestGapAfter(), std::numeric_limits<std::int64_t>::max());
    selectOnly({e, f, g});
    EXPECT_EQ(editor.earliestSelectedElement(), e); // ties keep the first
    EXPECT_EQ(editor.latestSelectedElement(), g);
    EXPECT_EQ(editor.shortestSelectedDuration(), 200);
    // The gaps before are 1000 for the first element, 500 for the second and 1000 for the one on
    // the other row. A selected neighbour counts like any other.
    EXPECT_EQ(editor.smallestGapBefore(), 500);  // f after e
    EXPECT_EQ(editor.smallestGapAfter(), 300);   // f before the fourth
    std::vector<std::uint32_t> walked;
    // A selected index without an element is passed over.
    editor.select(40, TimelineElEditor::Select);
    for (const auto& [index, element] : editor.selectedElements()) {
        walked.push_back(index);
        // Compares addresses: the walk hands out the model's own elements, not copies.
        EXPECT_EQ(&element, &rows.element(index));
    }
    EXPECT_EQ(walked, (std::vector<std::uint32_t>{e, f, g}));
    editor.selectAll();
    // The whole set is replaced, which also drops index 40, selected above without an element.
    EXPECT_EQ(editor.selection(), rows.allElementIds());
    editor.deselect(bits({e, g}));
    EXPECT_FALSE(editor.isSelected(e));
    EXPECT_TRUE(editor.isSelected(f));
}

TEST_F(TimelineEditing, GrabbingAnUnselectedElementSelectsItAloneAndMovesOnlyIt)
{
    const std::uint32_t e = place(rowA, 1000, 2000);
    const std::uint32_t f = place(rowA, 3000, 4000);
    const std::uint32_t g = place(rowB, 1000, 2000);
    show();
    selectOnly({e, f});
    const auto hit = rows.hitTest(rowB, 1500, 1.0);
    ASSERT_TRUE(hit);
    editor.beginDrag(*hit);
    EXPECT_TRUE(editor.isDragging());
    EXPECT_TRUE(editor.isDraggedElement(g));
    // The old selection is dropped when the drag begins, not when it ends. Otherwise the first
    // element would have moved along.
    EXPECT_FALSE(editor.isSelected(e));
    // The result is the dragged edge's new time, for a body drag the element's start: 1000 + 500.
    // It does not depend on where in the body the hit was.
    EXPECT_EQ(editor.dragTo(500, 1.0), 1500);
    EXPECT_EQ(editor.draggedTimes(g), (TimelineElEditor::ElementTimes{g, 1500, 2500}));
    editor.finishDrag();
    EXPECT_FALSE(editor.isDragging());
    EXPECT_EQ(stack.count(), 1);
    // The model itself changes only on finishing. Until then the new times are found in
    // draggedTimes().
    EXPECT_EQ(span(g), std::make_pair(std::int64_t(1500), std::int64_t(2500)));
    EXPECT_EQ(span(e), std::make_pair(std::int64_t(1000), std::int64_t(2000)));
    stack.undo();
    EXPECT_EQ(span(g), std::make_pair(std::int64_t(1000), std::int64_t(2000)));
}

TEST_F(TimelineEditing, DragsStayWithinTheTimelineClearOfNeighboursAndNoShorterThan100Ms)
{
    struct Element
    {
        std::uint64_t row;
        std::int32_t start;
        std::int32_t end;
    };
    struct Case
    {
        const char* what;
        std::vector<Element> elements;
        // Positions in the elements list, not timeline indexes, since those are known only once
        // the elements have been placed. The same goes for grabbed.
        std::vector<std::size_t> selected;
        std::size_t grabbed;
        std::int32_t kind;
        std::int64_t delta;
        // What dragTo must return, the dragged edge of the grabbed element after all limits. The
        // limits come from the whole selection, so it may stop short because of another element.
        std::int64_t anchor;
        std::vector<std::pair<std::int64_t, std::int64_t>> after; // of the selected, in order
    };
    const std::uint64_t A = rowA;
    const std::uint64_t B = rowB;
    // One common movement applies to the whole selection, cut to what its tightest element allows.
    // In the group move the element at 300 allows only -300, so the grabbed one goes from 2000 to
    // 1700. In the end edge case the 400 ms element can lose 300, so the other one shrinks from
    // 1000 to 700.
    const std::vector<Case> cases{
        {"a selection starting at 0 cannot move left",
         {{A, 0, 1000}, {B, 2000, 3000}}, {0, 1}, 1, Hit::Body, -500, 2000, {{0, 1000}, {2000, 3000}}},
        {"a selection ending at the length cannot move right",
         {{A, 1000, 2000}, {B, 50000, 60000}}, {0, 1}, 0, Hit::Body, 700, 1000, {{1000, 2000}, {50000, 60000}}},
        {"a group move stops where the first element reaches 0",
         {{A, 300, 1000}, {B, 2000, 3000}}, {0, 1}, 1, Hit::Body, -5000, 1700, {{0, 700}, {1700, 2700}}},
        {"the start edge of a 100 ms element does not go right",
         {{A, 1000, 1100}}, {0}, 0, Hit::StartEdge, 50, 1000, {{1000, 1100}}},
        {"a start edge stops at the previous element of its row",
         {{A, 0, 1000}, {A, 1500, 3000}}, {1}, 1, Hit::StartEdge, -2000, 1000, {{1000, 3000}}},
        {"a start edge stops at 0",
         {{A, 200, 1000}}, {0}, 0, Hit::StartEdge, -1000, 0, {{0, 1000}}},
        {"a start edge leaves every selected element 100 ms",
         {{A, 1000, 2000}, {B, 1000, 1300}}, {0, 1}, 0, Hit::StartEdge, 5000, 1200, {{1200, 2000}, {1200, 1300}}},
        {"an end edge touching the next element does not go right",
         {{A, 0, 1000}, {A, 1000, 2000}}, {0}, 0, Hit::EndEdge, 500, 1000, {{0, 1000}}},
        {"an end edge stops when any selected element reaches 100 ms",
         {{A, 0, 1000}, {B, 0, 400}}, {0, 1}, 0, Hit::EndEdge, -2000, 700, {{0, 700}, {0, 100}}},
        {"an end edge stops at the length",
         {{A, 59000, 59500}}, {0}, 0, Hit::EndEdge, 3000, 60000, {{59000, 60000}}},
    };
    for (const Case& c : cases) {
        // A fresh timeline per case.
        edit([this] {
            auto timeline = Archive::editObject<Timeline>(timelineId);
            TimelineOperations ops;
            // A copy of the set, so removing elements does not disturb the walk over it.
            const Pellin::Bitvector ids = timeline->getElementIdSet();
            for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
                timeline->removeElement(std::uint32_t(id), ops);
        });
        std::vector<std::uint32_t> indexes;
        for (const Element& element : c.elements)
            indexes.push_back(place(element.row, element.start, element.end));
        show();
        // The steps of the case before refer to elements that have just been removed, and the
        // count at the end of the loop must start from zero.
        stack.clear();
        editor.finished.clear();
        editor.clearSelection();
        for (std::size_t s : c.selected)
            editor.select(indexes[s], TimelineElEditor::Select);
        const std::uint32_t grabbed = indexes[c.grabbed];
        // The hit carries the time of the edge being dragged. A body drag uses the start, which is
        // also the time dragTo answers with.
        const std::int64_t time = c.kind == Hit::EndEdge ? rows.elementEnd(grabbed) : rows.elementStart(grabbed);
        editor.beginDrag(Hit{std::int32_t(grabbed), time, c.kind});
        EXPECT_EQ(editor.dragTo(c.delta, 1.0), c.anchor) << c.what;
        editor.finishDrag();
        // One hook call with every selected element, one undo step when anything changed.
        ASSERT_EQ(editor.finished.size(), 1u) << c.what;
        EXPECT_EQ(editor.finished[0].size(), c.selected.size()) << c.what;
        // Derived from the result instead of listed per case: a drag held fully in place, such as
        // one at 0 going left, must leave the stack empty although the hook was still called.
        bool moved = false;
        for (std::size_t i = 0; i < c.selected.size(); ++i) {
            const std::uint32_t index = indexes[c.selected[i]];
            moved = moved || span(index) != std::make_pair(std::int64_t(c.elements[c.selected[i]].start),
                                                           std::int64_t(c.elements[c.selected[i]].end));
            EXPECT_EQ(span(index), c.after[i]) << c.what << " element " << i;
        }
        EXPECT_EQ(stack.count(), moved ? 1 : 0) << c.what;
    }
}

TEST_F(TimelineEditing, EachDragIsOneHookCallAndOneUndoStepAndACancelledDragNone)
{
    const std::uint32_t e = place(rowA, 1000, 2000);
    const std::uint32_t f = place(rowB, 1000, 3000);
    show();
    selectOnly({e, f});
    editor.beginDrag(Hit{std::int32_t(e), 1500, Hit::Body});
    // Each delta counts from where the drag began, not from the step before. The last one alone
    // decides the result, so 1000 becomes 2200.
    for (std::int64_t delta : {100, 250, 600, 1200})
        editor.dragTo(delta, 1.0);
    editor.finishDrag();
    EXPECT_EQ(editor.calls.back(), "move");
    EXPECT_EQ(std::count(editor.calls.begin(), editor.calls.end(), "move"), 1);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), QStringLiteral("Move Timeline Element"));
    EXPECT_EQ(span(e), std::make_pair(std::int64_t(2200), std::int64_t(3200)));
    EXPECT_EQ(span(f), std::make_pair(std::int64_t(2200), std::int64_t(4200)));

    editor.beginDrag(Hit{std::int32_t(f), 4200, Hit::EndEdge});
    editor.dragTo(500, 1.0);
    editor.cancelDrag();
    // Cancelling has already ended the drag, so this call must neither call the hook nor push a
    // command.
    editor.finishDrag(); // nothing left to finish
    EXPECT_FALSE(editor.isDragging());
    EXPECT_EQ(stack.count(), 1);

    // A drag that ends where it began hands on unchanged times: no step.
    editor.beginDrag(Hit{std::int32_t(f), 2200, Hit::StartEdge});
    editor.dragTo(0, 1.0);
    editor.finishDrag();
    ASSERT_FALSE(editor.finished.empty());
    // The hook is still called, with the times the elements already have. It is the command that
    // is refused, which keeps the stack at one step.
    EXPECT_EQ(editor.finished.back(), (TimelineElEditor::ElementTimesList{{e, 2200, 3200}, {f, 2200, 4200}}));
    EXPECT_EQ(stack.count(), 1);

    stack.undo();
    EXPECT_EQ(span(e), std::make_pair(std::int64_t(1000), std::int64_t(2000)));
    EXPECT_EQ(span(f), std::make_pair(std::int64_t(1000), std::int64_t(3000)));
}

TEST_F(TimelineEditing, DraggedAnchorsSnapToEdgesWhenAskedAndOtherwiseToTheGrid)
{
    const std::uint32_t e = place(rowA, 1000, 2000);
    place(rowB, 5000, 6000);
    show();
    struct Case
    {
        bool snap;
        std::int64_t delta;
        double scale;
        std::int64_t anchor;
    };
    for (const Case& c : std::vector<Case>{
             {true, 3997, 1.0, 5000},  // within 5 px of the other row's start
             {false, 3997, 1.0, 4995}, // 5 ms grid
             {true, 3990, 1.0, 4990},  // not within 5 px
             {true, 3990, 0.1, 5000},  // 10 px per 100 ms: 1 px away
             {true, 58996, 1.0, 59000}, // the end clamps the move
         }) {
        // With snapping, 1000 + 3997 = 4997 is 3 px from the edge at 5000 and jumps to it. Without
        // it, the 5 ms grid gives 4995. The last delta would carry the end past 60000, so the
        // start stops at 59000.
        editor.snap = c.snap;
        editor.beginDrag(Hit{std::int32_t(e), 1500, Hit::Body});
        EXPECT_EQ(editor.dragTo(c.delta, c.scale), c.anchor) << c.delta << " at " << c.scale;
        // Cancelled so that the element is back at 1000 for the next case; the expected anchors
        // all count from there.
        editor.cancelDrag();
    }
    editor.snap = true;
    // The timeline's start and end attract as element edges do: 59998 and 3 are each within 5 px
    // of one.
    EXPECT_EQ(editor.snapTime(59998, 1.0), Length);
    EXPECT_EQ(editor.snapTime(3, 1.0), 0);
    EXPECT_EQ(editor.presetSnap(3000, 1.0), std::nullopt);
    // The grid result is held inside the timeline, so a time before 0 gives 0 and not -40.
    EXPECT_EQ(editor.gridSnap(-40, 1.0), 0);
    editor.snap = false;
    // 1001 is one pixel from an element's start, but with snapping off no edge is offered. The
    // 1000 on the next line comes from the grid.
    EXPECT_EQ(editor.presetSnap(1001, 1.0), std::nullopt);
    EXPECT_EQ(editor.snapTime(1001, 1.0), 1000);
}

// ---- the preset editor ----

class PresetEditing : public TimelineEditing
{
protected:
    void SetUp() override
    {
        // The base builds the project and its rows first. The connections are made here by hand
        // because the preset editor is not told of changes by being given the element editor
        // alone.
        TimelineEditing::SetUp();
        QObject::connect(&rows, &TimelineRowModel::elementsChanged, &presets,
                         &PresetTemplates::ElementEditor::onElementsChanged);
        QObject::connect(&editor, &TimelineElEditor::selectionChanged, &presets,
                         &PresetTemplates::ElementEditor::onSelectionChanged);
        QObject::connect(&rows, &TimelineRowModel::timelineChanged, &presets,
                         &PresetTemplates::ElementEditor::onTimelineChanged);
    }
    int intensity(std::uint32_t index) const
    {
        // Reads the red channel of the stored parameters, which for the white preset follows the
        // intensity. It bypasses the preset editor, so it shows what really reached the element.
        return rows.element(index).parametersAs<ColourParameters>()->colour.red;
    }

    // Refers to library and editor of the base fixture, which are built before it and destroyed
    // after it.
    TestPresetEditor presets{library, &editor};
};

TEST_F(PresetEditing, ElementsWithDifferentPresetsShowNoneAndHiddenActionsWithoutATimeline)
{
    const std::uint32_t white = place(rowA, 0, 1000, WhiteId);
    const std::uint32_t rainbow = place(rowB, 0, 1000, RainbowId);
    EXPECT_FALSE(presets.resetAction()->isVisible());
    EXPECT_FALSE(presets.randomiseAction()->isVisible());
    show();
    EXPECT_TRUE(presets.resetAction()->isVisible());
    selectOnly({white});
    EXPECT_EQ(presets.presetTemplateId(), WhiteId);
    // White offers two properties; the merging test below uses them as intensity and temperature.
    EXPECT_EQ(presets.propertyList().size(), 2u);
    EXPECT_TRUE(presets.resetAction()->isEnabled());
    QSignalSpy properties(&presets, &PresetTemplates::AbstractEditor::propertiesChanged);
    selectOnly({white, rainbow});
    // Two selected elements with different presets have no common one, so there is nothing to edit
    // and both actions are disabled, though still part of a shown timeline.
    EXPECT_EQ(presets.presetTemplateId(), PresetTemplates::AbstractEditor::NoTemplate);
    EXPECT_TRUE(presets.propertyList().empty());
    EXPECT_TRUE(presets.properties().empty());
    EXPECT_FALSE(presets.resetAction()->isEnabled());
    EXPECT_FALSE(presets.randomiseAction()->isEnabled());
    EXPECT_GE(properties.count(), 1);
    // Templates are kept for the selected elements only.
    selectOnly({rainbow});
    // Only the rainbow template is left, although white was used just before. Type and uuid
    // lookups go by the library's ids and still answer for white; the unknown id 77 gives -1 and a
    // null uuid.
    EXPECT_EQ(presets.cachedTemplateCount(), 1u);
    EXPECT_EQ(presets.templateElementType(RainbowId), std::int32_t(RainbowPresetTemplate::ElementType));
    EXPECT_EQ(presets.templateElementType(77), -1);
    EXPECT_EQ(presets.templateUuid(WhiteId), WhitePresetTemplate::staticUuid());
    EXPECT_TRUE(presets.templateUuid(77).isNull());
    rows.clearTimeline();
    EXPECT_FALSE(presets.resetAction()->isVisible());
}

TEST_F(PresetEditing, OneChangeOnThreeElementsIsOneStepAndMergesOnlyWithTheSamePropertySoon)
{
    const std::uint32_t a = place(rowA, 0, 1000, WhiteId);
    const std::uint32_t b = place(rowA, 2000, 3000, WhiteId);
    const std::uint32_t c = place(rowB, 0, 1000, WhiteId);
    show();
    selectOnly({a, b, c});
    QSignalSpy values(&presets, &PresetTemplates::AbstractEditor::propertyValuesChanged);
    const PresetTemplates::PropertyKey level{PresetTemplates::PropertyKind::Intensity};
    const PresetTemplates::PropertyKey temperature{PresetTemplates::PropertyKind::ColourTemperature};
    // One call writes to all three selected elements through a single command, so one undo takes
    // the change back everywhere.
    ASSERT_TRUE(presets.setValue(level, 100));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), QStringLiteral("Set Intensity"));
    EXPECT_EQ(intensity(a), 100);
    EXPECT_EQ(intensity(c), 100);
    EXPECT_EQ(presets.value(level).toInt(), 100);
    EXPECT_GE(values.count(), 1);

    // The clock is set by hand, so whether two edits merge does not depend on how fast the test
    // runs.
    editor.now = 2000; // inside the window: merged
    presets.setValue(level, 120);
    EXPECT_EQ(stack.count(), 1);
    editor.now = 2500; // another property: a step of its own
    presets.setValue(temperature, 40);
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.text(1), QStringLiteral("Set Temperature"));
    // 6500 ms after the last temperature change, which is too late to merge even though the
    // property is the same.
    editor.now = 9000; // the same property after the window: another step
    presets.setValue(temperature, 50);
    EXPECT_EQ(stack.count(), 3);

    stack.undo();
    stack.undo();
    EXPECT_EQ(intensity(b), 120);
    stack.undo(); // both intensity changes at once
    // The merged step goes from 255 to 120 in one piece, so undoing it does not stop at 100.
    EXPECT_EQ(intensity(b), 255);
    EXPECT_EQ(presets.value(level).toInt(), 255);
}

TEST_F(PresetEditing, PropertyMergeKeysNeverMeetTheKeysTheElementEditorReserves)
{
    // The element editor's six keys for its own kinds of edit.
    EXPECT_EQ(editor.firstKey(), 1);
    // The reserved keys are 1 to 6, and this is the first number after them. Adding another kind
    // of edit to the element editor moves this value.
    EXPECT_EQ(editor.keyAfter(), 7);
    struct Case
    {
        std::uint16_t kind;
        std::uint16_t index;
        std::int32_t key;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 0x40000001},
                                           {0, 6, 0x40000006},
                                           {21, 0, 0x40000000 + 21 * 65536},
                                           {16383, 0xFFFF, 0x7FFFFFFF},
                                           {16384, 0, -1},
                                           {0xFFFF, 3, -1}}) {
        // The key is 0x40000000 + kind * 65536 + index. Kind 16383 with index 0xFFFF gives
        // 0x7FFFFFFF, the largest signed 32 bit value. One kind more would overflow, so from 16384
        // on the key is -1.
        const std::int32_t key = PresetTemplates::ElementEditor::propertyMergeKey(
            {PresetTemplates::PropertyKind(c.kind), c.index});
        EXPECT_EQ(key, c.key) << c.kind << "/" << c.index;
        // Any real key lies at or above the reserved limit, so a property change cannot merge with
        // a move or another edit of the element editor.
        EXPECT_TRUE(key == -1 || key >= TimelineElEditor::ReservedMergeKeyLimit);
    }
}

TEST_F(PresetEditing, SwitchingOneElementBackRestoresItsValuesButTwoRememberNothing)
{
    const std::uint32_t a = place(rowA, 0, 1000, WhiteId);
    const std::uint32_t b = place(rowB, 0, 1000, WhiteId);
    show();
    selectOnly({a});
    presets.setValue({PresetTemplates::PropertyKind::Intensity}, 77);
    presets.setPresetTemplateId(RainbowId);
    // Switching away stores the white values, including the 77, before the rainbow ones replace
    // them. Switching back finds them again, so the intensity is 77 and not the default 255.
    EXPECT_EQ(rows.element(a).getPresetTemplateKey(), RainbowId);
    EXPECT_EQ(presets.presetTemplateId(), RainbowId);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Set preset"));
    presets.setPresetTemplateId(WhiteId);
    EXPECT_EQ(rows.element(a).getPresetTemplateKey(), WhiteId);
    EXPECT_EQ(intensity(a), 77);

    // Two elements: b's changed value is not remembered.
    selectOnly({b});
    presets.setValue({PresetTemplates::PropertyKind::Intensity}, 33);
    selectOnly({a, b});
    // With two elements there is no single set of values to keep, so this switch stores nothing
    // and leaves the earlier stored white values as they were.
    presets.setPresetTemplateId(RainbowId);
    EXPECT_EQ(rows.element(b).getPresetTemplateKey(), RainbowId);
    presets.setPresetTemplateId(WhiteId);
    EXPECT_EQ(intensity(b), 77); // white's values as the single switch kept them, not b's 33
    const int steps = stack.count();
    presets.setPresetTemplateId(PresetTemplates::AbstractEditor::NoTemplate);
    // Choosing no template is not an edit: it neither strips the preset from the elements nor adds
    // an undo step.
    EXPECT_EQ(stack.count(), steps);

    presets.resetToDefaults();
    EXPECT_EQ(intensity(a), 255);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Reset preset to defaults"));
    // Goes through the action, as a click would, so the action's connection is tested along with
    // the command.
    presets.randomiseAction()->trigger();
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Randomise preset parameters"));
}

TEST_F(PresetEditing, WithoutTheApplicationsRowRuleAPresetIsNeverSwitched)
{
    const std::uint32_t a = place(rowA, 0, 1000, WhiteId);
    show();
    // The editor without the subclass's override, and connected to no signals, which is why its
    // selection slot is called by hand below.
    PresetTemplates::ElementEditor plain(library, &editor);
    editor.select(a, TimelineElEditor::Select);
    plain.onSelectionChanged();
    EXPECT_EQ(plain.presetTemplateId(), WhiteId);
    plain.setPresetTemplateId(RainbowId);
    // The row itself would accept the preset, as the next line shows. The refusal comes from the
    // element check, which only TestPresetEditor answers with yes.
    EXPECT_EQ(stack.count(), 0);
    EXPECT_TRUE(plain.canApplyToRow(RainbowId, rowA));
    // It was made after show() and has not received timelineChanged, the signal on which the
    // actions become visible.
    EXPECT_FALSE(plain.resetAction()->isVisible());
}

} // namespace TimelineEditingModelTestFile
