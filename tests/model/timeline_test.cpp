/*
 * Exercises a Timeline through its public calls: length limits, stored forms, the time-point
 * index, flags, markers, rows and text slots. Two builders write old streams field by field for a
 * chosen version, while markedTimeline fills a timeline through its setters for the save, load and
 * clone checks. Edit calls take a TimelineOperations set that gathers keys of the times they
 * touched, and timeKey builds the expected keys. Times are milliseconds cut down to a multiple of
 * ten, so 1234 is expected back as 1230. Editing keeps the index current, but a load leaves it
 * empty until validation.
 */
#include "model/programming/timeline.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using TestBytes::Bytes;

namespace TimelineTestFile {

// The largest 32-bit value stands for "no time": an unset loop region, a missing flag or marker
// and the lack of a later neighbour are all reported with it.
constexpr std::int32_t NoTime = std::numeric_limits<std::int32_t>::max();

// Builds the key an edit records for a time. The 2 sits above the low 28 bits and the time fills
// them: 5670 is 0x1626, so its key is 0x20001626. The longest length, 86400000, still fits.
std::uint32_t timeKey(std::int32_t time)
{
    return (2u << 28) | (static_cast<std::uint32_t>(time) & 0x0FFFFFFF);
}

// The stored timeline up to its element count, as data of the given version.
Bytes timelineHead(quint16 version, std::uint16_t timecodeFormat = 4)
{
    Bytes b;
    // Below version 300 the name comes first and a 16-bit number follows; from 300 on a tag and a
    // 32-bit number precede the name. Both forms must load as UserObjectId(7, "Show").
    if (version < 300) {
        b.str("Show").u16(7);
    } else {
        b.tag(441).u32(7).str("Show");
    }
    if (version >= 11)
        b.u32(0xFFFFFFFFu);
    b.tag(102).u32(5).i32(5000).u16(timecodeFormat);
    if (version >= 586)
        b.u8(0);
    b.tag(175).u32(0).u16(0).i32(200).u16(0).u16(2).u8(0);
    // The extra byte exists only from 529 through 535, so the form gets shorter again at 536. That
    // is why a version on each side of both limits has to be loaded.
    if (version >= 529) {
        b.u16(120).u8(4).u8(4);
        if (version <= 535)
            b.u8(1);
    }
    // Only the low byte of this word ends up in options.sourceBus: 0x1234567B loads as 0x7B.
    b.u32(0x1234567Bu).i32(0);
    b.u8(0);
    // From 688 on the head carries a whole saved Look. Of the versions used in these tests only
    // 757 and 758 get here.
    if (version >= 688)
        b.tag(173).raw(TestBytes::saveToBytes(Look()));
    return b;
}

// No elements, no names, the given flags, no markers and sections, an unset
// loop region and one row.
Bytes timelineWithFlags(quint16 version, const std::vector<std::pair<std::int32_t, std::uint32_t>>& flags)
{
    Bytes b = timelineHead(version);
    b.u32(0);
    if (version >= 607)
        b.tag(8).u32(0);
    b.u32(static_cast<std::uint32_t>(flags.size()));
    for (const auto& [time, id] : flags)
        b.i32(time).u32(id);
    // Before 758 the stream has names but no user numbers, and the one name goes to the first flag
    // passed in. From 758 on there is an entry per flag with id, number and name; the number is 40
    // + id, so id 1 gets 41.
    if (version < 758) {
        b.u32(1).u32(flags.empty() ? 0 : flags.front().second).str("First");
    } else {
        b.u32(static_cast<std::uint32_t>(flags.size()));
        for (const auto& [time, id] : flags)
            b.u32(id).tag(441).u32(40 + id).str(QString());
    }
    if (version >= 120) {
        b.u32(0).tag(8).u32(0);
        if (version >= 538)
            b.tag(623).i32(NoTime).i32(NoTime);
    }
    // For versions 27 to 38 the row list follows this map, so a reader that did not step over the
    // map would take its contents for rows.
    if (version <= 38)
        b.tag(8).u32(1).u16(1).u32(2);
    // Older streams have no row list, yet they are expected to load with row 0 as well.
    if (version >= 27)
        b.tag(6).u32(1).u32(0);
    return b;
}

Timeline markedTimeline()
{
    Timeline timeline;
    // The length has to come first: addFlag refuses a time past the length, and a new timeline has
    // length 0.
    timeline.setLength(20000);
    TimelineOperations ops;
    timeline.addFlag(1000, Timeline::NoId, ops);
    // Flag 1 lies before flag 0 and is given user number 17. A load that numbered flags by time
    // would turn the 17 into 1, so the comparison would notice.
    timeline.addFlag(300, Timeline::NoId, ops, 17);
    timeline.setFlagName(0, "Intro");
    const std::uint16_t section = timeline.addWaypointSection(2000, 9000, Timeline::NewSection, ops);
    timeline.addWaypoint(12, -3, 4000, section, Timeline::NewWaypoint, ops);
    timeline.setLoopRegion(500, 7000, ops);
    timeline.appendRow();
    timeline.appendRow();
    timeline.userObjectId = UserObjectId(3, "Evening");
    timeline.options.priority = -4;
    timeline.options.sourceBus = 101;
    timeline.properties.timecodeFormat = 1;
    timeline.timelineFlag = true;
    return timeline;
}

// Compares what a save holds and leaves out the time-point index, so it also works on a loaded
// timeline whose index is still empty. Elements are not compared either; markedTimeline has none.
void expectSameStoredState(const Timeline& a, const Timeline& b)
{
    EXPECT_EQ(a.userObjectId, b.userObjectId);
    EXPECT_EQ(a.playbackValue, b.playbackValue);
    EXPECT_EQ(a.properties, b.properties);
    EXPECT_EQ(a.options, b.options);
    EXPECT_EQ(a.timelineFlag, b.timelineFlag);
    EXPECT_TRUE(a.getFlags() == b.getFlags());
    EXPECT_EQ(a.getFlagNames(), b.getFlagNames());
    for (const auto& flag : a.getFlags())
        EXPECT_EQ(a.getFlagUserNumber(flag.id), b.getFlagUserNumber(flag.id));
    EXPECT_TRUE(a.getMarkers() == b.getMarkers());
    EXPECT_EQ(a.getWaypointSections(), b.getWaypointSections());
    EXPECT_EQ(a.getLoopRegion(), b.getLoopRegion());
    EXPECT_EQ(a.getRows(), b.getRows());
}


TEST(Timeline, LengthIsAMultipleOfTenWithinItsLimits)
{
    // Pairs of the length asked for and the length kept. Results are multiples of ten from 100 to
    // 86400000, which is 24 hours: 109 gives 100, 12345 gives 12340, and 86400010 is held at the
    // upper limit.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-50, 100}, {0, 100}, {109, 100}, {110, 110}, {12345, 12340}, {86400009, 86400000},
        {86400010, 86400000}, {std::numeric_limits<std::int32_t>::max(), 86400000},
    };
    for (const auto& [ms, length] : cases) {
        Timeline timeline;
        timeline.setLength(ms);
        EXPECT_EQ(timeline.getLength(), length) << ms;
    }
}

TEST(Timeline, NewTimelineDefaults)
{
    Timeline timeline;
    // setLength can't produce this 0, since its smallest result is 100.
    EXPECT_EQ(timeline.getLength(), 0);
    EXPECT_EQ(timeline.getContentEnd(), 0);
    EXPECT_EQ(timeline.getContentEndOrDefault(), 1000);
    EXPECT_EQ(timeline.getElementCount(), 0u);
    EXPECT_EQ(timeline.playbackValue, 0xFFFFFFFFu);
    EXPECT_EQ(timeline.options.playbackSetting1, 200);
    EXPECT_EQ(timeline.options.audioChannel, 2);
    EXPECT_EQ(timeline.properties.timecodeFormat, 4);
    // Asking for an element that isn't there gives false, a null pointer or an empty name, but
    // getElementTimeRange throws. Callers of that one have to check with hasElement first or catch
    // the error.
    EXPECT_FALSE(timeline.hasElement(0));
    EXPECT_EQ(timeline.findFragment(70000), nullptr);
    EXPECT_THROW(timeline.getElementTimeRange(0), std::runtime_error);
    EXPECT_EQ(timeline.getElementName(3), QString());
    EXPECT_EQ(timeline.getLoopRegion().a, NoTime);
    EXPECT_EQ(timeline.allocateTextId(9), 0);
}

TEST(Timeline, FrameRateFollowsTheTimecodeSource)
{
    struct Case
    {
        std::uint8_t source;
        std::uint16_t format;
        std::uint32_t rate;
    };
    // The format counts only for sources 100 to 111; 99 and 112 lie just outside and give 0.
    // Inside, format 0 gives 24, format 1 gives 25, and formats 2 to 4 give 30.
    const Case cases[] = {{0, 0, 0}, {112, 0, 0}, {99, 1, 0}, {100, 0, 24}, {105, 1, 25},
                          {111, 2, 30}, {111, 3, 30}, {111, 4, 30}};
    for (const Case& c : cases) {
        Timeline timeline;
        timeline.options.sourceBus = c.source;
        timeline.properties.timecodeFormat = c.format;
        EXPECT_EQ(timeline.getFrameRate(), c.rate) << int(c.source) << " " << c.format;
    }
}

TEST(Timeline, OptionBitsAreSetAndCleared)
{
    Timeline timeline;
    timeline.setOptionBit1(true);
    timeline.setOptionBit3(true);
    // Bits 1 and 3 are worth 2 and 8, together 10. Clearing bit 1 leaves 8 and setting bit 2 adds
    // 4, which makes 12, so each setter must leave the other bits alone.
    EXPECT_EQ(timeline.options.optionFlags, 10u);
    timeline.setOptionBit1(false);
    timeline.setOptionBit2(true);
    EXPECT_EQ(timeline.options.optionFlags, 12u);
}

TEST(Timeline, SaveAndLoadKeepEveryStoredField)
{
    const Timeline timeline = markedTimeline();
    const QByteArray bytes = TestBytes::saveToBytes(timeline);
    Timeline loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    expectSameStoredState(timeline, loaded);
    EXPECT_EQ(loaded.getFlagName(0), "Intro");
    EXPECT_EQ(loaded.getFlagUserNumber(1), 17u);
    EXPECT_TRUE(loaded.isFlagUserNumberUsed(17));
    EXPECT_TRUE(loaded.getSequence().empty()) << "the index is rebuilt by validation";
    // Saving the loaded timeline again must give the same bytes, which also covers stored fields
    // that expectSameStoredState doesn't look at.
    EXPECT_EQ(TestBytes::saveToBytes(loaded), bytes);

    Timeline fromText;
    TestBytes::textRoundTrip(timeline, fromText);
    expectSameStoredState(timeline, fromText);
}

TEST(Timeline, EveryTruncationIsALoadError)
{
    const QByteArray bytes = TestBytes::saveToBytes(markedTimeline());
    TestBytes::expectEveryTruncationFails<Timeline>(bytes, Archive::CurrentArchiveVersion);
}

TEST(Timeline, OldFlagsAreNumberedByTime)
{
    Timeline timeline;
    // Without stored numbers the load hands them out in time order: id 1 at 10 gets 1, id 2 at 20
    // gets 2 and id 0 at 30 gets 3. The name still follows the id, so it belongs to flag 0, the
    // latest.
    TestBytes::loadFrom(timeline, timelineWithFlags(757, {{30, 0}, {10, 1}, {20, 2}}).data, 757);
    EXPECT_EQ(timeline.getFlagUserNumber(0), 3u);
    EXPECT_EQ(timeline.getFlagUserNumber(1), 1u);
    EXPECT_EQ(timeline.getFlagUserNumber(2), 2u);
    EXPECT_EQ(timeline.getFlagName(0), "First");
    for (std::uint32_t n : {1u, 2u, 3u})
        EXPECT_TRUE(timeline.isFlagUserNumberUsed(n));
    EXPECT_FALSE(timeline.isFlagUserNumberUsed(4));

    Timeline current;
    // From 758 on the stored numbers win: ids 0 and 1 keep 40 and 41, where time order would have
    // made them 2 and 1.
    TestBytes::loadFrom(current, timelineWithFlags(758, {{30, 0}, {10, 1}}).data, 758);
    EXPECT_EQ(current.getFlagUserNumber(0), 40u);
    EXPECT_EQ(current.getFlagUserNumber(1), 41u);
    EXPECT_TRUE(current.isFlagUserNumberUsed(41));
}

TEST(Timeline, TooManyOldFlagsRefuseToOpen)
{
    std::vector<std::pair<std::int32_t, std::uint32_t>> flags;
    // Times rise with the id, so id i would be numbered i + 1. A count of 100000 is the smallest
    // that is refused.
    for (std::uint32_t i = 0; i < 100000; ++i)
        flags.emplace_back(static_cast<std::int32_t>(i * 10), i);
    Timeline timeline;
    try {
        TestBytes::loadFrom(timeline, timelineWithFlags(757, flags).data, 757);
        FAIL() << "loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot open the project: a timeline exceeds the maximum allowed number of flags. "
                                   "Please contact support if you need to continue using this project.");
    }
    flags.pop_back();
    // The same object is loaded again after the refusal, so whatever the failed load left in it
    // must not disturb this one. With 99999 flags the last id, 99998, gets number 99999.
    TestBytes::loadFrom(timeline, timelineWithFlags(757, flags).data, 757);
    EXPECT_EQ(timeline.getFlagUserNumber(99998), 99999u);
}

TEST(Timeline, OlderFormsLoad)
{
    // Versions around each gate: names (300), playback value (11), rows (27),
    // the discarded map (38), markers (120), loop region (538), options (529, 535), flag (586).
    for (quint16 version : {10, 26, 27, 38, 39, 119, 120, 299, 300, 528, 529, 535, 536, 537, 538, 585, 586, 600}) {
        Timeline timeline;
        ASSERT_NO_THROW(TestBytes::loadFrom(timeline, timelineWithFlags(version, {{50, 4}}).data, version))
            << version;
        EXPECT_EQ(timeline.userObjectId, UserObjectId(7, "Show")) << version;
        EXPECT_EQ(timeline.getRows(), std::vector<std::uint32_t>{0}) << version;
        EXPECT_EQ(timeline.getFlagAt(50), 4u) << version;
        EXPECT_EQ(timeline.getFlagUserNumber(4), 1u) << version;
        EXPECT_EQ(timeline.options.sourceBus, 0x7B) << "the low byte of the stored source";
    }
}

TEST(Timeline, StoredTimecodeFormatIsLimited)
{
    Bytes b = timelineHead(600, 7);
    // After the head come zero elements, flags, names and markers, an empty section list, an unset
    // loop region and a row count of 0. Version 600 is below 607, so no extra list follows the
    // elements.
    b.u32(0).u32(0).u32(0).u32(0).tag(8).u32(0).tag(623).i32(NoTime).i32(NoTime).tag(6).u32(0);
    Timeline timeline;
    TestBytes::loadFrom(timeline, b.data, 600);
    EXPECT_EQ(timeline.properties.timecodeFormat, 4);
    EXPECT_EQ(timeline.getRows(), std::vector<std::uint32_t>{0}) << "an empty row list gets row 0";
}

TEST(Timeline, CloneIsDeepAndUnplaced)
{
    Timeline timeline = markedTimeline();
    timeline.setObjectId(12);
    const auto clone = timeline.clone();
    auto* copy = dynamic_cast<Timeline*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    expectSameStoredState(timeline, *copy);
    // Unlike a load, a clone brings the index along, so its time lookups work without a
    // validation.
    EXPECT_EQ(copy->getSequence(), timeline.getSequence());
    TimelineOperations ops;
    copy->removeFlag(0, ops);
    // The expected 0 is a flag id: the original still has flag 0 at 1000 after the copy has
    // dropped its own.
    EXPECT_EQ(timeline.getFlagAt(1000), 0u);
}

TEST(TimelineSequence, PointsCollectStartsAndEndsInOrder)
{
    Timeline timeline;
    TimelineOperations ops;
    // addElementTimes enters times in the index only and creates no element. Element 3 ends where
    // 1 and 2 begin, so the point at 1000 holds two starts and one end.
    timeline.addElementTimes(1, 1000, 2000);
    timeline.addElementTimes(2, 1000, 3000);
    timeline.addElementTimes(3, 0, 1000);
    const Timeline::TimePoint* point = timeline.findTimePoint(1000);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->starts, (Timeline::ElementList{1, 2}));
    EXPECT_EQ(point->ends, (Timeline::ElementList{3}));
    EXPECT_EQ(timeline.getContentEnd(), 3000);

    std::vector<std::uint32_t> visited;
    timeline.forEachElement([&](std::uint32_t id) { visited.push_back(id); });
    // The walk goes by start time, and by order of entry where starts coincide: 3 starts at 0,
    // then come 1 and 2 at 1000.
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{3, 1, 2}));

    timeline.removeElementTimes(2, 1000, 3000, ops);
    // A point goes away once nothing is left on it. The one at 1000 stays, as it still has the
    // start of 1 and the end of 3, but both times are reported as touched.
    EXPECT_EQ(timeline.findTimePoint(3000), nullptr);
    EXPECT_EQ(timeline.findTimePoint(1000)->starts, (Timeline::ElementList{1}));
    EXPECT_EQ(ops, (TimelineOperations{timeKey(1000), timeKey(3000)}));

    ops.clear();
    // The first argument picks the start (true) or the end (false). A move to the same time still
    // takes the element out and puts it at the back, so the second call leaves 1 behind 4.
    timeline.moveElementTime(true, 1, 1000, 1000, ops);
    timeline.addElementTimes(4, 1000, 1500);
    timeline.moveElementTime(true, 1, 1000, 1000, ops);
    EXPECT_EQ(timeline.findTimePoint(1000)->starts, (Timeline::ElementList{4, 1}));
    EXPECT_EQ(ops, TimelineOperations{timeKey(1000)});
}

TEST(TimelineSequence, ContentEndIsReportedOnlyWhenAsked)
{
    for (bool report : {false, true}) {
        Timeline timeline;
        // With the value 32 set, an edit also reports the content end, even if it doesn't change
        // it: moving element 2 from 0 to 100 adds the key of 6000, where element 1 ends.
        timeline.options.optionFlags = report ? 32 : 0;
        timeline.addElementTimes(1, 1000, 5000);
        timeline.addElementTimes(2, 0, 500);
        TimelineOperations ops;
        timeline.moveElementTime(false, 1, 5000, 6000, ops);
        TimelineOperations expected{timeKey(5000), timeKey(6000)};
        EXPECT_EQ(ops, expected) << "the smaller end is the old one";
        ops.clear();
        timeline.moveElementTime(true, 2, 0, 100, ops);
        expected = {timeKey(0), timeKey(100)};
        if (report)
            expected.insert(timeKey(6000));
        EXPECT_EQ(ops, expected) << report;
    }
}

TEST(TimelineSequence, NeighbourTimesFollowTheFilter)
{
    Timeline timeline;
    // A filter returns true for what is to be skipped, so this one lets everything count.
    const auto none = [](std::uint32_t, bool) { return false; };
    EXPECT_EQ(timeline.findNeighbourTimes(100, none), std::make_pair(0, NoTime));
    timeline.addElementTimes(1, 100, 300);
    // The first time lies strictly before the one asked for, the second at or after it. So 300
    // gives 100 and 300 itself, while 301 gives 300 and nothing later.
    EXPECT_EQ(timeline.findNeighbourTimes(300, none), std::make_pair(100, 300));
    EXPECT_EQ(timeline.findNeighbourTimes(301, none), std::make_pair(300, NoTime));
    const auto skipEnds = [](std::uint32_t id, bool marker) { return marker || id == 1; };
    // Both points belong to element 1 alone. Skipping it gives the same answer as an empty
    // timeline: 0 and NoTime.
    EXPECT_EQ(timeline.findNeighbourTimes(200, skipEnds), std::make_pair(0, NoTime));
    EXPECT_EQ(timeline.getElementIdSet().size(), 0u) << "sized by the elements held";
}

TEST(TimelineSequence, LoopTargetSitsAtTheLoopEnd)
{
    Timeline timeline;
    TimelineOperations ops;
    timeline.applyLoopTarget(ops);
    EXPECT_TRUE(ops.empty());
    // Both ends are cut to tens, 1234 to 1230 and 5678 to 5670. The point at the loop end carries
    // the loop start as its target.
    timeline.setLoopRegion(1234, 5678, ops);
    const Timeline::TimePoint* point = timeline.findTimePoint(5670);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->loopTarget, 1230);
    EXPECT_EQ(ops, TimelineOperations{0x20001626u});

    ops.clear();
    // Each new region takes the target off the old loop end. Nothing else sits at 5670 or 4000, so
    // those points vanish, but the key of 4000 remains in ops.
    timeline.setLoopRegion(1000, 4000, ops);
    timeline.setLoopRegion(1000, 8000, ops);
    EXPECT_EQ(timeline.findTimePoint(4000), nullptr);
    EXPECT_EQ(timeline.findTimePoint(5670), nullptr);
    EXPECT_EQ(timeline.findTimePoint(8000)->loopTarget, 1000);
    EXPECT_TRUE(ops.count(timeKey(4000)));
}

TEST(TimelineFlags, AddMoveAndRemove)
{
    Timeline timeline;
    timeline.setLength(5000);
    TimelineOperations ops;
    EXPECT_EQ(timeline.addFlag(1234, Timeline::NoId, ops), 0u);
    EXPECT_EQ(timeline.getFlagTime(0), 1230);
    EXPECT_EQ(timeline.getFlagUserNumber(0), 1u);
    EXPECT_EQ(timeline.findTimePoint(1230)->flagId, 0u);
    EXPECT_EQ(ops, TimelineOperations{timeKey(1230)});
    // 1235 is cut to 1230, where flag 0 already sits, and 6000 lies past the length of 5000. Both
    // are refused with NoId.
    EXPECT_EQ(timeline.addFlag(1235, Timeline::NoId, ops), Timeline::NoId);
    EXPECT_EQ(timeline.addFlag(6000, Timeline::NoId, ops), Timeline::NoId);
    EXPECT_EQ(timeline.addFlag(2000, 4, ops), 4u);
    EXPECT_EQ(timeline.addFlag(2500, 4, ops), Timeline::NoId) << "an id in use";
    // A new id is one past the highest in use, here 5, and not the lowest free one, 1. User
    // numbers run separately: the three flags have 1, 2 and 3.
    EXPECT_EQ(timeline.addFlag(3000, Timeline::NoId, ops), 5u);
    EXPECT_EQ(timeline.getFlagUserNumber(5), 3u);

    EXPECT_FALSE(timeline.moveFlag(4, 2000, ops));
    EXPECT_FALSE(timeline.moveFlag(4, 3005, ops)) << "another flag is there";
    // 9995 becomes 9990, well past the length of 5000 that addFlag respects.
    EXPECT_TRUE(timeline.moveFlag(4, 9995, ops)) << "the length plays no part";
    EXPECT_EQ(timeline.getFlagAt(9990), 4u);
    EXPECT_EQ(timeline.findTimePoint(2000), nullptr);

    timeline.setFlagName(5, "Line\nbreak");
    timeline.setFlagName(77, "nobody");
    // The line break has become a space, and the name given to id 77 isn't kept because there is
    // no such flag.
    EXPECT_EQ(timeline.getFlagNames(), (std::map<std::uint32_t, QString>{{5, "Line break"}}));

    EXPECT_FALSE(timeline.setFlagUserNumber(5, 1)) << "number in use";
    // Taking a new number gives the old one back, so 3 is free afterwards.
    EXPECT_TRUE(timeline.setFlagUserNumber(5, 60));
    EXPECT_FALSE(timeline.isFlagUserNumberUsed(3));
    EXPECT_EQ(timeline.findFlagByUserNumber(60), 5u);
    EXPECT_EQ(timeline.findFlagByUserNumber(3), Timeline::NoId);

    EXPECT_TRUE(timeline.removeFlag(5, ops));
    EXPECT_FALSE(timeline.removeFlag(5, ops));
    EXPECT_FALSE(timeline.isFlagUserNumberUsed(60));
    EXPECT_EQ(timeline.findTimePoint(3000), nullptr);
    EXPECT_EQ(timeline.getFlagTime(5), NoTime);
}

TEST(TimelineMarkers, SectionsAndWaypoints)
{
    Timeline timeline;
    timeline.setLength(10000);
    TimelineOperations ops;
    // A marker code is the section id times 65536 plus a place within the section: 0 for its
    // start, 65535 for its end, waypoints from 1 up. Section 1 therefore runs from 65536 to
    // 131071.
    EXPECT_EQ(timeline.addWaypointSection(1000, 5000, Timeline::NewSection, ops), 0);
    EXPECT_EQ(timeline.getMarkerAt(1000), 0u);
    EXPECT_EQ(timeline.getMarkerAt(5000), 65535u);
    EXPECT_EQ(timeline.findTimePoint(5000)->markerCode, 65535u);

    // A second section over the same times gets its id; the places are taken.
    EXPECT_EQ(timeline.addWaypointSection(1000, 5000, Timeline::NewSection, ops), 1);
    EXPECT_EQ(timeline.getMarkerTime(65536), NoTime);
    EXPECT_EQ(timeline.getMarkerAt(1000), 0u);
    std::map<std::uint32_t, std::int32_t> removed;
    EXPECT_TRUE(timeline.removeWaypointSection(1, removed, ops));
    // Neither end of section 1 was ever placed, so its removal reports no times. The id is free
    // again and goes to the next section.
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(timeline.addWaypointSection(6000, 8000, Timeline::NewSection, ops), 1);
    EXPECT_EQ(timeline.getMarkerAt(6000), 65536u);
    EXPECT_EQ(timeline.getMarkerAt(8000), 131071u);
    // Taken places alone didn't keep the earlier section from getting an id. Here id 1 is asked
    // for by number while in use, and that is refused.
    EXPECT_EQ(timeline.addWaypointSection(6000, 8000, 1, ops), Timeline::NoSection);

    EXPECT_EQ(timeline.addWaypoint(200, -5, 2345, 0, Timeline::NewWaypoint, ops), 1u);
    EXPECT_EQ(timeline.getMarkerTime(1), 2340);
    EXPECT_EQ(timeline.addWaypoint(201, 6, 2500, 0, Timeline::NewWaypoint, ops), 2u);
    EXPECT_EQ(timeline.addWaypoint(1, 1, 2500, 0, Timeline::NewWaypoint, ops), Timeline::NoId) << "time taken";
    EXPECT_EQ(timeline.addWaypoint(1, 1, 2600, 9, Timeline::NewWaypoint, ops), Timeline::NoId) << "no section";
    EXPECT_EQ(timeline.getWaypointByte(1), 200);
    EXPECT_EQ(timeline.getWaypointValue(1), -5);
    // 255 and 32767 are the answers for a waypoint that doesn't exist, so a caller can't tell them
    // from stored values of the same size.
    EXPECT_EQ(timeline.getWaypointByte(7), 255);
    EXPECT_EQ(timeline.getWaypointValue(7), 32767);
    timeline.setWaypointValue(2, 99);
    EXPECT_TRUE(timeline.isWaypointValueUsed(201, 99));
    EXPECT_FALSE(timeline.isWaypointValueUsed(201, 6));

    // 6005 is cut to 6000 before the place is checked.
    EXPECT_TRUE(timeline.moveMarker(65535, 6005, ops) == false) << "the next section's start is there";
    EXPECT_TRUE(timeline.moveMarker(65535, 5500, ops));
    EXPECT_EQ(timeline.getWaypointSections().at(0).end, 5500);
    EXPECT_EQ(timeline.getSectionAt(5000), 0);
    // The start of a section doesn't count as lying inside it.
    EXPECT_EQ(timeline.getSectionAt(1000), Timeline::NoSection);

    std::int32_t lowest = -1;
    std::int32_t highest = -1;
    EXPECT_TRUE(timeline.getMarkerMoveRange(65535, lowest, highest));
    // The limits stay ten clear of the obstacles: waypoint 2 at 2500 gives 2510, and the start of
    // section 1 at 6000 gives 5990.
    EXPECT_EQ(lowest, 2510);
    EXPECT_EQ(highest, 5990);
    EXPECT_TRUE(timeline.getMarkerMoveRange(1, lowest, highest));
    // A waypoint is held only by the ends of its section, 1000 and 5500. Waypoint 2 at 2500 is no
    // limit, so waypoint 1 may be moved past it.
    EXPECT_EQ(lowest, 1010);
    EXPECT_EQ(highest, 5490);
    EXPECT_FALSE(timeline.getMarkerMoveRange(0x50000, lowest, highest));
    timeline.getFreeRangeAround(3000, lowest, highest);
    EXPECT_EQ(lowest, 2510);
    EXPECT_EQ(highest, 5490);
    EXPECT_TRUE(timeline.rangeTouchesSection(2400, 2400)) << "a waypoint follows";
    EXPECT_FALSE(timeline.rangeTouchesSection(5600, 5900));
    // The end of the range is included, so reaching 6000 exactly touches section 1.
    EXPECT_TRUE(timeline.rangeTouchesSection(5600, 6000));
    EXPECT_FALSE(timeline.rangeTouchesSection(8010, 9000));

    EXPECT_TRUE(timeline.removeWaypoint(2, ops));
    EXPECT_FALSE(timeline.removeWaypoint(2, ops));
    EXPECT_EQ(timeline.getWaypointByte(2), 255);

    ops.clear();
    removed.clear();
    WaypointSection saved;
    // The copy has to be taken before the removal. Restoring needs it along with the removed
    // times, and afterwards waypoint 1 is back at 2340 with its byte 200.
    ASSERT_TRUE(timeline.getWaypointSection(0, saved));
    EXPECT_TRUE(timeline.removeWaypointSection(0, removed, ops));
    EXPECT_EQ(removed, (std::map<std::uint32_t, std::int32_t>{{0, 1000}, {1, 2340}, {65535, 5500}}));
    EXPECT_EQ(timeline.findTimePoint(2340), nullptr);
    EXPECT_EQ(ops, (TimelineOperations{timeKey(1000), timeKey(2340), timeKey(5500)}));
    timeline.restoreWaypointSection(0, saved, removed, ops);
    EXPECT_EQ(timeline.getMarkerAt(2340), 1u);
    EXPECT_EQ(timeline.getWaypointByte(1), 200);

    Timeline other;
    other.replaceMarkers(timeline, ops);
    EXPECT_TRUE(other.getMarkers() == timeline.getMarkers());
    EXPECT_EQ(other.findTimePoint(8000)->markerCode, 131071u);
    // A timeline may be its own source. Clearing the old markers before reading the source would
    // lose them here.
    timeline.replaceMarkers(timeline, ops);
    EXPECT_EQ(timeline.findTimePoint(8000)->markerCode, 131071u);
}

TEST(TimelineRows, AppendInsertAndRemove)
{
    Timeline timeline;
    EXPECT_EQ(timeline.getLastRow(), -1);
    EXPECT_FALSE(timeline.isLastRow(0));
    EXPECT_EQ(timeline.appendRow(), 0);
    EXPECT_EQ(timeline.appendRow(), 1);
    EXPECT_EQ(timeline.appendRow(), 2);
    // The list keeps positions, not sorted numbers: 7 goes in front of 2, and 2 remains the last
    // row.
    timeline.insertRowBeforeLast(7);
    EXPECT_EQ(timeline.getRows(), (std::vector<std::uint32_t>{0, 1, 7, 2}));
    EXPECT_TRUE(timeline.isLastRow(2));
    timeline.removeRow(7);
    timeline.removeRow(40);
    timeline.removeRow(2);
    EXPECT_EQ(timeline.getLastRow(), 1);
    timeline.insertRowBeforeLast(1023);
    timeline.removeRow(1);
    timeline.removeRow(0);
    EXPECT_EQ(timeline.getRows(), std::vector<std::uint32_t>{1023});
    // With 1023 in the list no row can be appended, although 0 is free: the call returns -1 and
    // leaves the list alone.
    EXPECT_EQ(timeline.appendRow(), -1);
    EXPECT_EQ(timeline.getRows(), std::vector<std::uint32_t>{1023});
}

TEST(TimelineText, SlotsAreHandedOutLowestFirst)
{
    Timeline timeline;
    // There are 100 slots, numbered from 0, so the loop counter is also the slot expected. Owners
    // are ten higher, which makes 53 the owner of slot 43.
    for (std::uint32_t owner = 0; owner < 100; ++owner)
        ASSERT_EQ(timeline.allocateTextId(owner + 10), owner);
    EXPECT_EQ(timeline.allocateTextId(5), Timeline::NoTextId);
    timeline.releaseTextId(42);
    EXPECT_EQ(timeline.getTextElementOwner(42), Timeline::NoId);
    EXPECT_EQ(timeline.getTextElementOwner(43), 53u);
    EXPECT_EQ(timeline.allocateTextId(7), 42);
    timeline.releaseTextId(500);
}

TEST(Timeline, NominalTimesOfDay)
{
    // 21600000 is 06:00, 64800000 is 18:00 and 60000 is one minute. Kinds 0 to 2 add the offset in
    // minutes to 06:00, 18:00 or midnight, and the unlisted kind 9 counts from midnight too. Kinds
    // 3 to 6 don't add it as it stands: 30 gives 6 minutes, 0 gives 24, and 48 and -48 give none.
    EXPECT_EQ(nominalTimeOfDay(0, 10), 21600000 + 600000);
    EXPECT_EQ(nominalTimeOfDay(1, 0), 64800000);
    EXPECT_EQ(nominalTimeOfDay(2, 1), 60000);
    EXPECT_EQ(nominalTimeOfDay(3, 30), 21600000 + 6 * 60000);
    EXPECT_EQ(nominalTimeOfDay(4, 0), 64800000 + 24 * 60000);
    EXPECT_EQ(nominalTimeOfDay(5, 48), 21600000);
    EXPECT_EQ(nominalTimeOfDay(6, -48), 64800000);
    EXPECT_EQ(nominalTimeOfDay(9, 2), 120000);
}

TEST(Timeline, OldSingleElementGivesTheBaseLookItsFade)
{
    // Only a timeline with exactly one element passes that element's fade on, cut from 1234 to
    // 1230. With two elements the fade time stays 0.
    for (std::uint32_t count : {1u, 2u}) {
        Bytes b = timelineHead(600);
        b.u32(count);
        for (std::uint32_t i = 0; i < count; ++i)
            b.tag(196).raw(TestBytes::saveToBytes(TimelineFragment(TimelineEl(), -1, 0, 1000, 1234, 0)));
        b.u32(0).u32(0).u32(0).tag(8).u32(0).tag(623).i32(NoTime).i32(NoTime).tag(6).u32(1).u32(0);
        Timeline timeline;
        TestBytes::loadFrom(timeline, b.data, 600);
        EXPECT_EQ(timeline.getElementCount(), count);
        EXPECT_EQ(timeline.getFadeTime(), count == 1 ? 1230u : 0u) << count;
    }
}

} // namespace TimelineTestFile
