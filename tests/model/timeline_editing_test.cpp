/*
 * Exercises edits of a timeline: adding, moving, resizing, removing and naming elements, and the
 * fragments that hold their times. Elements block each other only when they share a row, so the
 * tests choose rows to switch blocking on or off. Edit calls take the wanted time by reference and
 * overwrite it, with the old value for starts and ends and with the applied value for fades and
 * releases. They also add keys to a set that the caller passes in. New elements take the lowest
 * free id, which lets tests name elements by the order in which they were added.
 */
#include "model/programming/timeline.h"

#include "model/programming/chase_parameters.h"
#include "model/programming/dali_colour_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/text_parameters.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace TimelineEditingTestFile {

// Two rows that differ, so an element on one never blocks an element on the other.
const FixOrGroupKey RowA = FixOrGroupKey::makeFixture(1);
const FixOrGroupKey RowB = FixOrGroupKey::makeFixture(2);

TimelineEl element(std::int32_t type, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl el;
    el.setType(type);
    for (const FixOrGroupKey& row : rows)
        el.linkedRows.insert(row);
    return el;
}

// Adds an element and returns its id. The key set and the element are locals, so what addElement
// writes into either is dropped; tests that look at those call addElement themselves.
std::uint32_t add(Timeline& timeline, std::int32_t start, std::int32_t end, std::initializer_list<FixOrGroupKey> rows,
                  std::int32_t type = TimelineElColour, std::int32_t frameArrayId = -1)
{
    TimelineOperations ops;
    TimelineEl el = element(type, rows);
    return timeline.addElement(el, start, end, 0, 0, Timeline::NoId, frameArrayId, ops);
}

Timeline timelineOf(std::int32_t length)
{
    Timeline timeline;
    timeline.setLength(length);
    return timeline;
}

// Each move leaves the time index as if the element had been added where it
// went: onto a neighbouring time, between two, past a neighbour either way,
// before the first time and after the last.
TEST(TimelineEditing, AMovedElementLeavesTheTimeIndexAsIfAddedThere)
{
    const std::vector<std::int32_t> others = {2000, 5000, 9000};
    // The three others take ids 0 to 2, so the element under test is always 3. It is alone on its
    // row, so no move is cut short.
    const auto made = [&](std::int32_t start) {
        Timeline timeline = timelineOf(20000);
        for (std::int32_t other : others)
            add(timeline, other, other + 1000, {RowB});
        add(timeline, start, start + 1000, {RowA});
        return timeline;
    };
    // The element is 1000 long, so a target places two edges: 3000 puts the start on the end of
    // the first neighbour and the end between points, while 8000 puts the end on the start of the
    // last neighbour.
    for (const std::int32_t to : {4500, 3000, 3500, 0, 500, 1000, 15000, 7000, 5500, 5000, 8000, 10000, 11000}) {
        SCOPED_TRACE(to);
        // From 4000 the element ends at 5000, where another one starts. The move must drop the
        // point at 4000, which becomes empty, but keep the one at 5000 for the other element.
        Timeline timeline = made(4000);
        std::int32_t start = to;
        TimelineOperations ops;
        ASSERT_TRUE(timeline.moveElement(3, start, ops));
        EXPECT_EQ(start, 4000);
        EXPECT_EQ(timeline.getFragment(3).getStart(), to);
        // The lists compare without sorting because id 3 is the last one added in both timelines.
        // An empty point left behind would also make them differ.
        EXPECT_EQ(timeline.getSequence(), made(to).getSequence());
    }
}

// The same on an index of hundreds of points, where an edge's point is looked
// for beside the points last touched: onto a neighbouring point, between two,
// many points away either way, before the first and after the last.
TEST(TimelineEditing, AMovedElementLeavesALargeTimeIndexAsIfAddedThere)
{
    const auto made = [](std::int32_t start) {
        Timeline timeline = timelineOf(100000);
        // 300 elements of length 100 start every 200, so no two of their edges coincide and they
        // make 600 points.
        for (std::int32_t other = 0; other < 60000; other += 200)
            add(timeline, other, other + 100, {RowB});
        add(timeline, start, start + 1000, {RowA});
        return timeline;
    };
    ASSERT_GT(made(30000).getSequence().size(), 500u);
    // The background elements hold ids 0 to 299, so the one added last is 300.
    const std::uint32_t moving = 300;
    for (const std::int32_t to : {30010, 30100, 30150, 29900, 29850, 31000, 40000, 20000, 0, 59500, 70000, 30000}) {
        SCOPED_TRACE(to);
        Timeline timeline = made(30000);
        std::int32_t start = to;
        TimelineOperations ops;
        // The last target is the place the element already has; that call must return false and
        // leave the index as it was.
        EXPECT_EQ(timeline.moveElement(moving, start, ops), to != 30000);
        EXPECT_EQ(timeline.getFragment(moving).getStart(), to);
        EXPECT_EQ(timeline.getSequence(), made(to).getSequence());
    }
}

// Every point of the index with its lists in ascending id order: a group
// move appends its ids in the order it moves them.
Timeline::Sequence sortedLists(Timeline::Sequence sequence)
{
    // The sequence came in by value, so sorting here does not reorder the lists inside the
    // timeline.
    for (auto& [time, point] : sequence) {
        std::sort(point.starts.begin(), point.starts.end());
        std::sort(point.ends.begin(), point.ends.end());
    }
    return sequence;
}

// A group move over an index of hundreds of points, each element on a row of
// its own so that none blocks another, by distances from a neighbouring
// point to thousands of points either way: the index afterwards is the one
// of the elements added where they went, and the build keys name every old
// and new time.
TEST(TimelineEditing, AGroupMoveLeavesALargeTimeIndexAsIfTheElementsWereAddedThere)
{
    // Element i takes shift i modulo 10, so neighbours in time go different ways. The 0 makes
    // every tenth element a request that changes nothing.
    const std::vector<std::int32_t> shifts = {100, -100, 50, -50, 1000, -1000, 30000, -30000, 0, 10};
    constexpr std::int32_t Count = 400;
    // Far enough from 0 for the largest shift left: the earliest target is 40700 - 30000 = 10700.
    // The latest end, 110600, is well inside the length of 200000, so neither border cuts a move.
    constexpr std::int32_t First = 40000;
    const auto rowOf = [](std::int32_t i) { return FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(10 + i)); };
    const auto made = [&](const std::function<std::int32_t(std::int32_t)>& startOf) {
        Timeline timeline = timelineOf(200000);
        for (std::int32_t i = 0; i < Count; ++i)
            add(timeline, startOf(i), startOf(i) + 1000, {rowOf(i)});
        return timeline;
    };
    const auto before = [](std::int32_t i) { return First + i * 100; };
    const auto after = [&](std::int32_t i) { return before(i) + shifts[std::size_t(i) % shifts.size()]; };
    Timeline timeline = made(before);
    // Starts run from 40000 to 79900 and ends from 41000 to 80900 in steps of 100, which together
    // make 410 points. Most points therefore carry a start and an end of different elements.
    ASSERT_GT(timeline.getSequence().size(), 400u);
    std::map<std::uint32_t, std::int32_t> requests;
    for (std::int32_t i = 0; i < Count; ++i)
        requests[std::uint32_t(i)] = after(i);
    TimelineOperations ops;
    const Timeline::MoveResult moved = timeline.moveElements(requests, ops);
    for (std::int32_t i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(timeline.getFragment(std::uint32_t(i)).getStart(), after(i));
        // An element with shift 0 must be missing from the result, so the count is 0 for ids 8,
        // 18, 28 and so on.
        EXPECT_EQ(moved.moved.count(std::uint32_t(i)), after(i) != before(i) ? 1u : 0u);
        if (after(i) != before(i)) {
            // The length stays 1000 during a move, so adding it to the old and new start gives the
            // old and new end.
            EXPECT_EQ(ops.count(timeKey(before(i))), 1u);
            EXPECT_EQ(ops.count(timeKey(after(i))), 1u);
            EXPECT_EQ(ops.count(timeKey(before(i) + 1000)), 1u);
            EXPECT_EQ(ops.count(timeKey(after(i) + 1000)), 1u);
        }
    }
    EXPECT_EQ(sortedLists(timeline.getSequence()), sortedLists(made(after).getSequence()));
}

// A freed id is used again, and it must not bring back the name of the element that held it
// before.
TEST(TimelineEditing, ElementsTakeTheLowestFreeId)
{
    Timeline timeline = timelineOf(5000);
    EXPECT_EQ(add(timeline, 0, 5000, {RowA}), 0u);
    EXPECT_EQ(add(timeline, 0, 5000, {RowB}), 1u);
    TimelineOperations ops;
    timeline.setElementName(0, "First");
    timeline.removeElement(0, ops);
    EXPECT_EQ(timeline.getElementName(0), QString());
    EXPECT_EQ(add(timeline, 0, 5000, {RowA}), 0u);
    // Removing an id that no element has throws and leaves the two present elements alone.
    EXPECT_THROW(timeline.removeElement(9, ops), std::runtime_error);
    EXPECT_EQ(timeline.getElementCount(), 2u);
    // The list holds the order of adding, not of ids: element 1 was there when id 0 was given out
    // for the second time.
    EXPECT_EQ(timeline.findTimePoint(0)->starts, (Timeline::ElementList{1, 0}));
}

// The same request runs with and without a common row. With one, the start stops at 1000, the end
// of the element before; without one it reaches 500.
TEST(TimelineEditing, StartStopsAtTheElementBeforeOnASharedRow)
{
    for (bool shared : {true, false}) {
        Timeline timeline = timelineOf(5000);
        const std::uint32_t a = add(timeline, 0, 1000, {RowA});
        const std::uint32_t b = add(timeline, 2000, 3000, {shared ? RowA : RowB});
        EXPECT_EQ(timeline.findBlockingElement(b, 500), shared ? a : Timeline::NoId);
        TimelineOperations ops;
        std::int32_t start = 500;
        EXPECT_TRUE(timeline.setElementStartTime(b, start, ops));
        EXPECT_EQ(start, 2000) << "the old start comes back";
        EXPECT_EQ(timeline.getFragment(b).getStart(), shared ? 1000 : 500);
        // No other edge lies at 2000, so the point has to disappear together with the old start.
        EXPECT_EQ(timeline.findTimePoint(2000), nullptr);
    }
}

TEST(TimelineEditing, StartRules)
{
    Timeline timeline = timelineOf(5000);
    const std::uint32_t a = add(timeline, 0, 1000, {RowA});
    const std::uint32_t b = add(timeline, 1000, 2000, {RowA});
    TimelineOperations ops;
    // The element already touches the one before it, so the start cannot go lower than 1000. The
    // call still returns true, so true does not prove that the time changed.
    std::int32_t start = 900;
    EXPECT_TRUE(timeline.setElementStartTime(b, start, ops));
    EXPECT_EQ(timeline.getFragment(b).getStart(), 1000);
    (void)a;

    // At a length of 100 the element is already as short as an edit may make it, so moving its
    // start to the right is refused with false.
    const std::uint32_t shortOne = add(timeline, 3000, 3100, {RowB});
    start = 3050;
    EXPECT_FALSE(timeline.setElementStartTime(shortOne, start, ops));
    const std::uint32_t longer = add(timeline, 3500, 4000, {RowB});
    // Times are rounded down to a multiple of 10: 3595 becomes 3590.
    start = 3595;
    EXPECT_TRUE(timeline.setElementStartTime(longer, start, ops));
    EXPECT_EQ(timeline.getFragment(longer).getStart(), 3590);
    // The end stays at 4000, so the latest start is 4000 - 100 = 3900.
    start = 3990;
    EXPECT_TRUE(timeline.setElementStartTime(longer, start, ops));
    EXPECT_EQ(timeline.getFragment(longer).getStart(), 3900) << "at least 100 ms remain";
}

TEST(TimelineEditing, EndRules)
{
    Timeline timeline = timelineOf(5000);
    const std::uint32_t shortOne = add(timeline, 1000, 1100, {RowA});
    TimelineOperations ops;
    // The counterpart of the rule for starts: an element of length 100 cannot lose more at its
    // end, and the refusal is a result of 0.
    std::int32_t end = 1050;
    EXPECT_EQ(timeline.setElementEndTime(shortOne, end, ops), 0u);
    EXPECT_EQ(timeline.getFragment(shortOne).getEnd(), 1100);

    const std::uint32_t longer = add(timeline, 2000, 2500, {RowA});
    // 2050 would leave 50, so the end goes to 2000 + 100 = 2100, while the argument comes back
    // with the old end.
    end = 2050;
    EXPECT_EQ(timeline.setElementEndTime(longer, end, ops), 1u);
    EXPECT_EQ(end, 2500);
    EXPECT_EQ(timeline.getFragment(longer).getEnd(), 2100);

    // Nothing follows on the row, so the end may pass the timeline's length of 5000. It is rounded
    // down to 7000 and the length grows to match.
    end = 7005;
    EXPECT_EQ(timeline.setElementEndTime(longer, end, ops), 1u);
    EXPECT_EQ(timeline.getFragment(longer).getEnd(), 7000);
    EXPECT_EQ(timeline.getLength(), 7000);
    // The highest end is 86400000 ms, which is 24 hours; a larger request is cut to it and the
    // length follows.
    end = 90000000;
    timeline.setElementEndTime(longer, end, ops);
    EXPECT_EQ(timeline.getFragment(longer).getEnd(), 86400000);
    EXPECT_EQ(timeline.getLength(), 86400000);

    // For these two step-based types the result is 9, where the colour element above gave 1, so
    // callers must not compare the result with 1 to detect success.
    for (std::int32_t type : {TimelineElRandom, TimelineElChase}) {
        Timeline stepped = timelineOf(5000);
        const std::uint32_t id = add(stepped, 0, 1000, {RowA}, type);
        end = 2000;
        EXPECT_EQ(stepped.setElementEndTime(id, end, ops), 9u) << type;
    }

    // The request for 8500 stops at 8000, where the next element on the row starts. A move to 7600
    // would then end at 8600 and overlap it, so that element is named as the blocker.
    const std::uint32_t blocker = add(timeline, 8000, 9000, {RowB});
    const std::uint32_t before = add(timeline, 7000, 7500, {RowB});
    end = 8500;
    timeline.setElementEndTime(before, end, ops);
    EXPECT_EQ(timeline.getFragment(before).getEnd(), 8000);
    EXPECT_EQ(timeline.findBlockingElement(before, 7600), blocker);

    // The length stretches to an end that is applied, never for one that an
    // element stops, nor for the question of what would block a move.
    Timeline held = timelineOf(5000);
    // The two elements touch at 2000, so the first cannot grow at all and its request for 9000
    // must not reach the length either.
    const std::uint32_t first = add(held, 1000, 2000, {RowA});
    const std::uint32_t next = add(held, 2000, 3000, {RowA});
    end = 9000;
    held.setElementEndTime(first, end, ops);
    EXPECT_EQ(held.getFragment(first).getEnd(), 2000);
    EXPECT_EQ(held.getLength(), 5000);
    // A move to 4500 would end at 5500, past the length of 5000. No element is in the way, so the
    // answer is NoId.
    EXPECT_EQ(held.findBlockingElement(next, 4500), Timeline::NoId);
    EXPECT_EQ(held.getLength(), 5000);
    // The fit accepts 9000 although the length is 5000. The caller has to stretch the length when
    // it applies such an end.
    std::int32_t reachable = 9000;
    EXPECT_TRUE(held.fitEndTime(held.getFragment(next), reachable, nullptr));
    EXPECT_EQ(reachable, 9000);
    EXPECT_EQ(held.getLength(), 5000) << "a fit only tells";
}

TEST(TimelineEditing, FadeAndReleaseTimes)
{
    Timeline timeline = timelineOf(4500);
    const std::uint32_t id = add(timeline, 1000, 2000, {RowA});
    TimelineOperations ops;
    std::int32_t fade = 700;
    EXPECT_TRUE(timeline.setElementFadeTime(id, fade, ops));
    EXPECT_EQ(timeline.getFragmentFadeTime(id), 700);
    // A value far beyond the limit is not cut to a maximum but replaced by 0, and the argument
    // reports the 0 that was applied.
    fade = 90000000;
    EXPECT_TRUE(timeline.setElementFadeTime(id, fade, ops));
    EXPECT_EQ(fade, 0);
    EXPECT_EQ(timeline.getFragmentFadeTime(id), 0);
    // The fade is 0 already, so setting 0 again reports false.
    EXPECT_FALSE(timeline.setElementFadeTime(id, fade, ops));

    // The release runs on from the end of the element: 2000 + 2500 reaches the length of 4500.
    std::int32_t release = 3000;
    EXPECT_TRUE(timeline.setElementReleaseTime(id, release, ops));
    EXPECT_EQ(release, 2500) << "limited by the length";

    // An element on the same row now starts at 4000, which leaves 4000 - 2000 = 2000 for the
    // release.
    const std::uint32_t later = add(timeline, 4000, 4500, {RowA});
    release = 3000;
    timeline.setElementReleaseTime(id, release, ops);
    EXPECT_EQ(release, 2000);
    TimelineOperations removeOps;
    timeline.removeElement(later, removeOps);
    // This one touches the end at 2000, so no time is left and the release becomes 0.
    add(timeline, 2000, 3000, {RowA});
    release = 3000;
    timeline.setElementReleaseTime(id, release, ops);
    EXPECT_EQ(release, 0);
    EXPECT_EQ(timeline.getFragmentReleaseTime(id), 0);
}

// Element 1 wants 500 to 1500, but element 2 still starts at 1000. Element 2 must go to 1500
// first, after which both requests fit completely.
TEST(TimelineEditing, GroupMovesLetBlockersGoFirst)
{
    Timeline timeline = timelineOf(5000);
    // Takes id 0 on another row, so that the two elements under test have ids 1 and 2 as the maps
    // below expect.
    add(timeline, 0, 10, {RowB});
    const std::uint32_t one = add(timeline, 0, 1000, {RowA});
    const std::uint32_t two = add(timeline, 1000, 2000, {RowA});
    ASSERT_EQ(one, 1u);
    ASSERT_EQ(two, 2u);
    std::map<std::uint32_t, std::int32_t> requests{{1, 500}, {2, 1500}};
    std::map<std::uint32_t, std::uint32_t> results;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    TimelineOperations ops;
    {
        const Timeline::MoveResult moved = timeline.moveElements(requests, ops);
        results = moved.moved;
        lowest = moved.lowestStart;
        highest = moved.highestEnd;
    }
    // The call has exchanged the requested starts for the old ones, so the map now says where each
    // element came from.
    EXPECT_EQ(requests, (std::map<std::uint32_t, std::int32_t>{{1, 0}, {2, 1000}}));
    EXPECT_EQ(results, (std::map<std::uint32_t, std::uint32_t>{{1, 1}, {2, 1}}));
    EXPECT_EQ(lowest, 500);
    EXPECT_EQ(highest, 2500);
    EXPECT_EQ(timeline.getFragment(1).getStart(), 500);
    EXPECT_EQ(timeline.getFragment(2).getEnd(), 2500);

    // Moves that block each other in turn end; neither runs forever.
    std::map<std::uint32_t, std::int32_t> crossed{{1, 1600}, {2, 0}};
    {
        const Timeline::MoveResult moved = timeline.moveElements(crossed, ops);
        results = moved.moved;
        lowest = moved.lowestStart;
        highest = moved.highestEnd;
    }
    EXPECT_LE(timeline.getFragment(1).getEnd(), timeline.getFragment(2).getStart());
}

// A large group move hands the key set each moved edge's old and new time
// once, beside the keys the set already held, and drops a request that
// leaves its element where it is from both maps.
TEST(TimelineEditing, GroupMovesReportEveryMovedEdge)
{
    Timeline timeline = timelineOf(60000);
    const FixOrGroupKey rows[] = {RowA, RowB, FixOrGroupKey::makeFixture(3)};
    std::map<std::uint32_t, std::int32_t> requests;
    for (std::int32_t i = 0; i < 120; ++i) {
        const std::int32_t start = (i / 3) * 1000;
        requests[add(timeline, start, start + 1000, {rows[i % 3]})] = start + 500;
    }
    // Element 40 lies on the second row at 13000. Element 37, which ends there, cannot move right,
    // nor can the ones behind it.
    const std::uint32_t staying = 40;
    requests[staying] = timeline.getFragment(staying).getStart();
    std::map<std::uint32_t, std::uint32_t> results;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    const std::uint32_t heldKey = makeTimelineKey(TimelineKeyKind::Text, 7);
    TimelineOperations ops{heldKey};
    {
        const Timeline::MoveResult moved = timeline.moveElements(requests, ops);
        results = moved.moved;
        lowest = moved.lowestStart;
        highest = moved.highestEnd;
    }

    // Only the request equal to the present start is dropped. Elements that a blocker held in
    // place still count as results, which gives 120 - 1 = 119.
    EXPECT_EQ(results.size(), 119u);
    EXPECT_FALSE(results.contains(staying));
    EXPECT_FALSE(requests.contains(staying));
    TimelineOperations expected{heldKey};
    for (const auto& [id, outcome] : results) {
        ASSERT_TRUE(requests.contains(id)) << "element " << id;
        const TimelineFragment& fragment = timeline.getFragment(id);
        // After the call the requests hold old starts. The duration is unchanged by a move, so old
        // start plus duration is the old end.
        const std::int32_t oldStart = requests.at(id);
        for (const std::int32_t time :
             {oldStart, oldStart + fragment.getDuration(), fragment.getStart(), fragment.getEnd()})
            expected.insert(makeTimelineKey(TimelineKeyKind::Time, static_cast<std::uint32_t>(time)));
    }
    // Comparing whole sets also catches surplus keys, and shows that the key held before the call
    // is still there.
    EXPECT_EQ(ops, expected);
}

// One element to add to an empty timeline; its position in the list becomes its id.
struct PlacedElement
{
    std::int32_t start;
    std::int32_t end;
    std::vector<FixOrGroupKey> rows;
};

// One group move with its full outcome. Requests and old starts are keyed by id, and ids follow
// the order of the elements.
struct GroupMoveCase
{
    const char* name;
    std::vector<PlacedElement> elements;
    std::map<std::uint32_t, std::int32_t> requests;
    // Every element's start and end after the move, by id.
    std::vector<std::pair<std::int32_t, std::int32_t>> placed;
    // What the request map must hold after the call, including the entries of elements that could
    // not leave their place.
    std::map<std::uint32_t, std::int32_t> oldStarts;
    // The lowest start and highest end over the requested elements after the move. Held ones count
    // too, but an element that was not requested does not: in the second case the highest is 2600
    // although the staying element ends at 3000.
    std::int32_t lowest;
    std::int32_t highest;
};

// In the chain case, element 3 goes right until it touches element 0 at 2900, so it lands on 2300
// to 2900. Element 2 goes left until it touches element 1 at 1600. Element 0 wanted to go left,
// but element 3 now ends exactly where it starts, so it stays at 2900; element 1 is held in the
// same way by element 2.
TEST(TimelineEditing, GroupMovesPlaceEveryElementAsTheOrderOfBlockersGives)
{
    const FixOrGroupKey RowC = FixOrGroupKey::makeFixture(3);
    // In the second case the blockers are settled from the right. Element 2 wants to end at 2900
    // but must stop at 2600, so it starts at 2100; element 1 then ends at 2100 and element 0 at
    // 1100. In the last case the element without rows lies where both rows are searched, and must
    // neither block anything nor carry a block from one row to the other.
    const std::vector<GroupMoveCase> cases{
        {"a row of touching elements moved right by half their length",
         {{0, 1000, {RowA}}, {1000, 2000, {RowA}}, {2000, 3000, {RowA}}, {3000, 4000, {RowA}}},
         {{0, 500}, {1, 1500}, {2, 2500}, {3, 3500}},
         {{500, 1500}, {1500, 2500}, {2500, 3500}, {3500, 4500}},
         {{0, 0}, {1, 1000}, {2, 2000}, {3, 3000}},
         500,
         4500},
        {"the last of a row stopped by an element that stays: the rest close up behind it",
         {{0, 1000, {RowA}}, {1000, 2000, {RowA}}, {2000, 2500, {RowA}}, {2600, 3000, {RowA}}},
         {{0, 400}, {1, 1400}, {2, 2400}},
         {{100, 1100}, {1100, 2100}, {2100, 2600}, {2600, 3000}},
         {{0, 0}, {1, 1000}, {2, 2000}},
         100,
         2600},
        {"two rows moved left, one element on both",
         {{1000, 2000, {RowA}}, {2000, 3000, {RowA, RowB}}, {3000, 4000, {RowB}}},
         {{0, 500}, {1, 1500}, {2, 2500}},
         {{500, 1500}, {1500, 2500}, {2500, 3500}},
         {{0, 1000}, {1, 2000}, {2, 3000}},
         500,
         3500},
        {"the last blocker of a chain, once moved, stops the element the chain began with",
         {{2900, 3100, {RowA, RowC}}, {1100, 1600, {RowA, RowC}}, {2100, 2800, {RowA}}, {2000, 2600, {RowC}}},
         {{0, 1100}, {1, 3100}, {2, 600}, {3, 4000}},
         {{2900, 3100}, {1100, 1600}, {1600, 2300}, {2300, 2900}},
         {{0, 2900}, {1, 1100}, {2, 2100}, {3, 2000}},
         1100,
         3100},
        {"elements that block each other in turn",
         {{0, 1000, {RowA}}, {1000, 2000, {RowA}}},
         {{0, 1600}, {1, 0}},
         {{0, 1000}, {1000, 2000}},
         {{0, 0}, {1, 1000}},
         0,
         2000},
        {"two rows side by side, an element without rows where both look: each row blocks only itself",
         {{1000, 1200, {}},
          {0, 1000, {RowA}},
          {0, 1000, {RowB}},
          {1000, 2000, {RowA}},
          {1000, 2000, {RowB}},
          {2000, 2300, {RowB}}},
         {{1, 500}, {2, 500}, {3, 1500}, {4, 1500}},
         {{1000, 1200}, {500, 1500}, {0, 1000}, {1500, 2500}, {1000, 2000}, {2000, 2300}},
         {{1, 0}, {2, 0}, {3, 1000}, {4, 1000}},
         0,
         2500},
    };
    for (const GroupMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Timeline timeline = timelineOf(10000);
        for (const PlacedElement& placed : c.elements) {
            TimelineOperations addOps;
            // An initializer list cannot be made from a vector, so the element starts without rows
            // and gets them one by one.
            TimelineEl el = element(TimelineElColour, {});
            for (const FixOrGroupKey& row : placed.rows)
                el.linkedRows.insert(row);
            timeline.addElement(el, placed.start, placed.end, 0, 0, Timeline::NoId, -1, addOps);
        }
        // The call rewrites the map it is given, and the case is const, so it works on a copy.
        std::map<std::uint32_t, std::int32_t> requests = c.requests;
        std::map<std::uint32_t, std::uint32_t> results;
        std::int32_t lowest = 0;
        std::int32_t highest = 0;
        TimelineOperations ops;
        {
            const Timeline::MoveResult moved = timeline.moveElements(requests, ops);
            results = moved.moved;
            lowest = moved.lowestStart;
            highest = moved.highestEnd;
        }
        // Elements that were not requested are checked as well, so a move that pushes a bystander
        // fails here.
        for (std::uint32_t id = 0; id < c.placed.size(); ++id) {
            const TimelineFragment& fragment = timeline.getFragment(id);
            EXPECT_EQ(std::make_pair(fragment.getStart(), fragment.getEnd()), c.placed[id]) << "element " << id;
        }
        EXPECT_EQ(requests, c.oldStarts);
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

// Two rows of ten touching elements, their ids taking turns (A, B, A, ...),
// an element without rows where both rows' searches look, and on row B one
// that stays, touching B's last; every element of the rows is asked to move
// right by half its length. With `others`, that many more elements lie far
// later on a row of their own, so that the moved ones are few of all.
struct TwoRowMove
{
    // Even ids up to 18 lie on row A and odd ids up to 19 on row B. The element without rows is 20
    // and the staying one is 21, whatever the number of others.
    explicit TwoRowMove(std::uint32_t others) : timeline(timelineOf(1000000))
    {
        for (std::int32_t slot = 0; slot < 10; ++slot) {
            add(timeline, slot * 1000, slot * 1000 + 1000, {RowA});
            add(timeline, slot * 1000, slot * 1000 + 1000, {RowB});
        }
        add(timeline, 1000, 1200, {});
        add(timeline, 10000, 10300, {RowB});
        // With 1000 others the last one ends at 600000, inside the length, and far from every
        // place the moved elements can reach.
        for (std::uint32_t i = 0; i < others; ++i)
            add(timeline, 500000 + std::int32_t(i) * 100, 500000 + std::int32_t(i) * 100 + 100,
                {FixOrGroupKey::makeFixture(3)});
        // Element 19 ends at 10000, where element 21 starts, so the whole of row B is stopped
        // while row A is free.
        for (std::uint32_t id = 0; id < 20; ++id)
            requests[id] = timeline.getFragment(id).getStart() + 500;
        {
            const Timeline::MoveResult moved = timeline.moveElements(requests, ops);
            results = moved.moved;
            lowest = moved.lowestStart;
            highest = moved.highestEnd;
        }
    }

    // Places of the twenty requested elements and the two bystanders, in id order; the far ones
    // are left out so that both set-ups compare with one list.
    std::vector<std::pair<std::int32_t, std::int32_t>> placed() const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> all;
        for (std::uint32_t id = 0; id < 22; ++id)
            all.emplace_back(timeline.getFragment(id).getStart(), timeline.getFragment(id).getEnd());
        return all;
    }

    Timeline timeline;
    std::map<std::uint32_t, std::int32_t> requests;
    std::map<std::uint32_t, std::uint32_t> results;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    TimelineOperations ops;
};

TEST(TimelineEditing, GroupMovesOfManyOrOfFewElementsPlaceThemAlike)
{
    // Both objects make their move while being constructed, so from here on they are only
    // compared.
    const TwoRowMove many(0);
    const TwoRowMove few(1000);
    // 22 + 1000 = 1022 elements against 320, which keeps the second set-up at more than sixteen
    // elements for each moved one.
    ASSERT_GT(few.timeline.getElementCount(), 20u * 16u) << "the moved elements are few of all";

    std::vector<std::pair<std::int32_t, std::int32_t>> expected;
    std::map<std::uint32_t, std::int32_t> oldStarts;
    std::map<std::uint32_t, std::uint32_t> results;
    for (std::int32_t slot = 0; slot < 10; ++slot) {
        // Row A moves; row B, held by the one that stays, keeps its places.
        expected.emplace_back(slot * 1000 + 500, slot * 1000 + 1500);
        expected.emplace_back(slot * 1000, slot * 1000 + 1000);
        // Row B's elements keep their places but still appear in both maps, with their unchanged
        // starts.
        oldStarts[std::uint32_t(slot) * 2] = slot * 1000;
        oldStarts[std::uint32_t(slot) * 2 + 1] = slot * 1000;
        results[std::uint32_t(slot) * 2] = 1;
        results[std::uint32_t(slot) * 2 + 1] = 1;
    }
    expected.emplace_back(1000, 1200);
    expected.emplace_back(10000, 10300);
    for (const TwoRowMove* move : {&many, &few}) {
        SCOPED_TRACE(move == &many ? "many" : "few");
        EXPECT_EQ(move->placed(), expected);
        EXPECT_EQ(move->requests, oldStarts);
        EXPECT_EQ(move->results, results);
        // The lowest start comes from row B, which stays at 0; the highest end comes from the last
        // element of row A, 9000 + 1500.
        EXPECT_EQ(move->lowest, 0);
        EXPECT_EQ(move->highest, 10500);
    }
    // The far elements do not move, so they must add no key of their own.
    EXPECT_EQ(many.ops, few.ops);
}

TEST(TimelineEditing, ElementLimit)
{
    Timeline timeline = timelineOf(86400000);
    TimelineOperations ops;
    TimelineEl el = element(TimelineElColour, {RowA});
    // Touching elements on one row, each with the next id. Their length of 10 is accepted here, so
    // the minimum of 100 for edits does not apply to adding.
    for (std::uint32_t i = 0; i < Timeline::MaxElements; ++i)
        ASSERT_EQ(timeline.addElement(el, std::int32_t(i) * 10, std::int32_t(i) * 10 + 10, 0, 0, Timeline::NoId, -1,
                                      ops),
                  i);
    try {
        timeline.addElement(el, 0, 10, 0, 0, Timeline::NoId, -1, ops);
        // Reached only when the call does not throw; the failure is then recorded and the test
        // ends.
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to create any more elements on timeline");
    }
    // The refused element must not have been counted.
    EXPECT_EQ(timeline.getElementCount(), Timeline::MaxElements);
}

TEST(TimelineEditing, NamesStayWithTheirElementsAcrossSaveAndLoad)
{
    Timeline timeline = timelineOf(5000);
    TimelineOperations ops;
    for (int i = 0; i < 4; ++i)
        add(timeline, i * 1000, i * 1000 + 500, {RowA});
    timeline.setElementName(0, "zero");
    timeline.setElementName(2, "two");
    timeline.setElementName(3, "three");
    // Leaves a gap in the ids, so that the loaded timeline has to number its elements differently.
    timeline.removeElement(1, ops);

    Timeline loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(timeline), Archive::CurrentArchiveVersion);
    ASSERT_EQ(loaded.getElementCount(), 3u);
    // Loading closes the gap: the old element 2, starting at 2000, becomes 1, and the old 3
    // becomes 2. Each name has to follow its element and not its old id.
    EXPECT_EQ(loaded.getFragment(1).getStart(), 2000);
    EXPECT_EQ(loaded.getElementName(0), "zero");
    EXPECT_EQ(loaded.getElementName(1), "two");
    EXPECT_EQ(loaded.getElementName(2), "three");
}

TEST(TimelineEditing, LinkedRowsAndValueRemapping)
{
    Timeline timeline = timelineOf(5000);
    const FixOrGroupKey controller = FixOrGroupKey::make(10, 0x0102);
    const std::uint32_t id = add(timeline, 0, 1000, {controller});
    TimelineOperations ops;
    timeline.addLinkedRow(id, RowA, ops);
    EXPECT_TRUE(timeline.getFragment(id).hasRow(RowA));
    timeline.removeLinkedRow(id, RowA, ops);
    EXPECT_FALSE(timeline.getFragment(id).hasRow(RowA));
    // The map's key equals the number in the controller row's key. Nothing in this test sets
    // value4 before, yet the remap has to arrive at 77.
    timeline.remapElementValue4({{0x0102, 77}});
    EXPECT_EQ(timeline.getElement(id).value4, 77);
    timeline.setElementValue4(id, 5);
    EXPECT_EQ(timeline.getElement(id).value4, 5);
}

TEST(TimelineEditing, TextElementsHoldTheDynamicTextSlots)
{
    Timeline timeline = timelineOf(5000);
    TimelineOperations ops;
    // All hundred elements cover the same time, so each gets a row of its own. Slots are given out
    // from 0 up, in step with the ids.
    for (std::uint32_t i = 0; i < 100; ++i) {
        TimelineEl text = element(TimelineElText, {FixOrGroupKey::make(4, static_cast<std::uint16_t>(i))});
        const std::uint32_t id = timeline.addElement(text, 0, 1000, 0, 0, Timeline::NoId, -1, ops);
        EXPECT_EQ(text.parametersAs<TextParameters>()->textId, i) << "written into the caller's element";
        EXPECT_EQ(timeline.getTextElementOwner(static_cast<std::uint16_t>(i)), id);
    }
    // Its row is free, so the only thing that can refuse it is the lack of a text slot.
    TimelineEl extra = element(TimelineElText, {RowA});
    try {
        timeline.addElement(extra, 0, 1000, 0, 0, Timeline::NoId, -1, ops);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to create any more dynamic text elements on timeline");
    }
    EXPECT_EQ(timeline.getElementCount(), 100u);

    TimelineEl replacement = element(TimelineElText, {RowA});
    // All slots are taken, so the replacement can only work by keeping the slot that the old
    // element held.
    timeline.setElement(7, replacement, -1, ops);
    EXPECT_EQ(timeline.getElement(7).parametersAs<TextParameters>()->textId, 7);
    EXPECT_TRUE(ops.count((4u << 28) | 7u));
    TimelineEl colour = element(TimelineElColour, {RowA});
    // Changing the type away from text must give the slot back, just as removing the element does
    // below.
    timeline.setElement(7, colour, -1, ops);
    EXPECT_EQ(timeline.getElementType(7), std::uint32_t(TimelineElColour));
    EXPECT_TRUE(timeline.isTextIdFree(7));
    timeline.removeElement(8, ops);
    EXPECT_TRUE(timeline.isTextIdFree(8));

    // Slots are claimed again when the timeline is read back.
    Timeline loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(timeline), Archive::CurrentArchiveVersion);
    EXPECT_FALSE(loaded.isTextIdFree(9));
    EXPECT_TRUE(loaded.isTextIdFree(7));
    // Ids are numbered anew on loading but slots are kept: with element 8 gone, the old element 9
    // becomes 8 and still owns slot 9.
    EXPECT_EQ(loaded.getTextElementOwner(9), 8u) << "element 9 follows the gap";
}

TEST(TimelineFragmentTest, StreamAndTimes)
{
    const TimelineFragment fragment;
    // Filled with values that differ from the defaults, so that each check below shows the load
    // has overwritten them.
    TimelineFragment loaded(element(TimelineElColour, {RowA}), 4, 1, 2, 3, 4);
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(fragment), Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getStart(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(loaded.getRelease(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(loaded.getFrameArrayId(), -1);
    EXPECT_EQ(loaded.getValue(), 30u);

    // An element without a type in the form of those versions: rows, six values,
    // the type and the old colour list.
    TestBytes::Bytes b;
    // The first two numbers are the start, -5, and the end, 100.
    b.i32(-5).i32(100).i32(0).i32(0).tag(193).tag(9).u32(0);
    for (std::uint32_t value : {0u, 0u, 0u, 1u, 1u, 0xFFFFFFFFu, 0xFFFFFFFFu})
        b.u32(value);
    b.tag(6).u32(0).u32(0xFFFFFFFFu).u32(30);
    const QByteArray bytes = b.data;
    // The same bytes load differently by version: at 200 a negative start is raised to 0, at 201
    // it is kept.
    TestBytes::loadFrom(loaded, bytes, 200);
    EXPECT_EQ(loaded.getStart(), 0);
    TestBytes::loadFrom(loaded, bytes, 201);
    EXPECT_EQ(loaded.getStart(), -5);

    // A move keeps the length, here 100 - (-5) = 105.
    loaded.moveTo(1000);
    EXPECT_EQ(loaded.getEnd() - loaded.getStart(), 105);
    const auto clone = loaded.clone();
    // A clone keeps the id but does not belong to a list, even if its source does.
    EXPECT_FALSE(clone->isInList());
    EXPECT_EQ(clone->getId(), loaded.getId());
}

TEST(TimelineFragmentTest, StepTimesFitTheLength)
{
    TimelineEl chase = element(TimelineElChase, {RowA});
    auto* record = chase.parametersAs<ChaseParameters>();
    record->colours.assign(4, RGBData{});
    record->mode = 2;
    record->stepTime = 1000;
    TimelineFragment fragment(chase, -1, 0, 10000, 0, 0);
    // Four colours in this mode work out to six steps: 3000 / 6 = 500, so the step time of 1000
    // has to shrink.
    fragment.setEnd(3000);
    EXPECT_EQ(fragment.getTimelineEl().parametersAs<ChaseParameters>()->stepTime, 500);
    // Set back by hand, because the next end is the exact fit: six steps of 1000 fill 6000, and
    // nothing may change.
    fragment.getTimelineEl().parametersAs<ChaseParameters>()->stepTime = 1000;
    fragment.setEnd(6000);
    EXPECT_EQ(fragment.getTimelineEl().parametersAs<ChaseParameters>()->stepTime, 1000);

    TimelineEl random = element(TimelineElRandom, {RowA});
    // With a count of 0 there is nothing to divide the length by, so the step time stays as it is
    // even at a length of 100.
    random.parametersAs<RandomParameters>()->count = 0;
    random.parametersAs<RandomParameters>()->stepTime = 5000;
    TimelineFragment none(random, -1, 0, 10000, 0, 0);
    none.setEnd(100);
    EXPECT_EQ(none.getTimelineEl().parametersAs<RandomParameters>()->stepTime, 5000);
}

TEST(TimelineFragmentTest, EditsOfTheSameTypeWithoutFramesNeedNoRender)
{
    TimelineEl strobe = element(TimelineElStrobe, {RowA});
    TimelineFragment fragment(strobe, -1, 0, 1000, 0, 0);
    // Has no rows on purpose, so that the row check below can tell an edit from a replacement of
    // the whole element.
    TimelineEl edit = element(TimelineElStrobe, {});
    edit.value2 = 9;
    EXPECT_FALSE(fragment.applyEdit(edit, 5));
    EXPECT_EQ(fragment.getTimelineEl().value2, 9u);
    EXPECT_TRUE(fragment.hasRow(RowA)) << "an edit never changes the rows";
    TimelineEl other = element(TimelineElChase, {});
    // A different type makes the result true, and the frame array id passed along is taken over.
    EXPECT_TRUE(fragment.applyEdit(other, 5));
    EXPECT_EQ(fragment.getFrameArrayId(), 5);
    EXPECT_EQ(fragment.getTimelineEl().getType(), TimelineElChase);
    // An edit without a type is ignored: the result is false, and id 6 is not taken.
    TimelineEl none;
    EXPECT_FALSE(fragment.applyEdit(none, 6));
    EXPECT_EQ(fragment.getFrameArrayId(), 5);
}

TEST(TimelineEditing, BaseLookFadeTime)
{
    Timeline timeline = timelineOf(5000);
    TimelineOperations ops;
    // Rounded down to a multiple of 10, like the times of elements.
    std::int32_t ms = 1239;
    timeline.setFadeTime(ms, ops);
    EXPECT_EQ(timeline.getFadeTime(), 1230u);
    EXPECT_TRUE(ops.empty()) << "an empty base look renders nothing";
    ms = 90000000;
    timeline.setFadeTime(ms, ops);
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(timeline.getFadeTime(), 0u);
}

TEST(TimelineEditing, DaliElementsTakeTheirFadeFromTheFadeCode)
{
    Timeline timeline = timelineOf(5000);
    TimelineOperations ops;
    TimelineEl dali = element(TimelineElDaliSetRgbColour, {RowA});
    // In DALI, fade code 4 stands for 2 seconds, which is the 2000 expected below. The 300 and 400
    // passed to addElement leave no trace in the result.
    dali.parametersAs<DaliColourParameters>()->fadeCode = 4;
    const std::uint32_t id = timeline.addElement(dali, 0, 1000, 300, 400, Timeline::NoId, -1, ops);
    EXPECT_EQ(timeline.getElementFadeTime(id), 2000u);
    const std::uint32_t plain = add(timeline, 1000, 2000, {RowA});
    std::int32_t release = 700;
    timeline.setElementReleaseTime(plain, release, ops);
    // The result packs two times into 64 bits, the fade in the lower half and the release in the
    // upper one. This element has no fade, so only the shifted 700 remains.
    EXPECT_EQ(timeline.getElementFadeTime(plain), std::uint64_t(700) << 32);
}

} // namespace TimelineEditingTestFile
