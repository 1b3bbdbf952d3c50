/*
 * Checks how validation repairs loaded timelines, first on single objects and then through a
 * database of timelines, cuelists and media clips. storedTimeline builds the input: it sets
 * overlapping or unaligned times straight on the fragments, then saves and loads, so the index is
 * empty as after opening a file. Validation corrects or removes elements, notes a record per
 * affected row, rebuilds the index and adds the touched times to the operations. The database
 * tests need the fixture, which makes a fresh database current before each test and cleans it up
 * afterwards.
 */
#include "archive/access.h"
#include "model/core/media_clip.h"
#include "model/programming/looks.h"
#include "model/programming/media_parameters.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_validation.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

namespace TimelineValidationTestFile {

const FixOrGroupKey RowA = FixOrGroupKey::makeFixture(1);
const FixOrGroupKey RowB = FixOrGroupKey::makeFixture(2);

// One element to store: its times may be unaligned or overlap others, and its rows may be empty.
struct Placed
{
    std::int32_t start;
    std::int32_t end;
    std::vector<FixOrGroupKey> rows;
    std::int32_t type = TimelineElColour;
};

// The timeline as a file holds it: elements in id order, no time-point index.
Timeline storedTimeline(const std::vector<Placed>& placed, std::int32_t length = 10000)
{
    Timeline timeline;
    timeline.setLength(length);
    TimelineOperations ops;
    std::uint32_t id = 0;
    for (const Placed& p : placed) {
        // Each element is first added in a form that can't clash: ten milliseconds long, start cut
        // to tens, on a row no other element uses. A start of 1005 is placed at 1000 to 1010.
        TimelineEl el;
        el.setType(p.type);
        el.linkedRows.insert(FixOrGroupKey::makeFixture(900 + id)); // a row of its own while placing
        const std::uint32_t added = timeline.addElement(el, p.start / 10 * 10, p.start / 10 * 10 + 10, 0, 0,
                                                        Timeline::NoId, -1, ops);
        TimelineFragment& fragment = timeline.getFragment(added);
        fragment.getTimelineEl().linkedRows.clear();
        for (const FixOrGroupKey& row : p.rows)
            fragment.addRow(row);
        // Setting the times on the fragment bypasses the placing rules and leaves the index at the
        // old times. That does no harm, because the index isn't stored and the load below starts
        // without one.
        fragment.setStart(p.start);
        fragment.setEnd(p.end);
        ++id;
    }
    Timeline loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(timeline), Archive::CurrentArchiveVersion);
    return loaded;
}

// The times in a record are those from before the repair, so callers pass the stored start and end
// and not the corrected ones.
bool sameRecord(const TimelineRepair& r, const FixOrGroupKey& row, std::int32_t type, std::int32_t start,
                std::int32_t end, std::int32_t code)
{
    return r.row == row && r.type == type && r.start == start && r.end == end && r.code == code;
}


TEST(TimelineValidation, OverlapsOnASharedRowAreRepaired)
{
    struct Case
    {
        Placed first;
        Placed second;
        std::int32_t code;
        bool secondKept;
        std::int32_t start;
        std::int32_t end;
    };
    // The element with the higher id gives way, even if it starts earlier as in the third case,
    // where 1000 to 2500 is shortened to end at 2000. It loses its start or end where part of it
    // sticks out, and is taken off the row if it lies wholly within the other. With equal starts
    // the length decides: 1000 to 3000 becomes 2000 to 3000, but 1000 to 1500 is inside.
    const Case cases[] = {
        {{0, 2000, {RowA}}, {1000, 3000, {RowA}}, TimelineRepair::StartMoved, true, 2000, 3000},
        {{0, 3000, {RowA}}, {1000, 2000, {RowA}}, TimelineRepair::Inside, false, 0, 0},
        {{2000, 3000, {RowA}}, {1000, 2500, {RowA}}, TimelineRepair::EndMoved, true, 1000, 2000},
        {{1000, 2000, {RowA}}, {1000, 3000, {RowA}}, TimelineRepair::StartMoved, true, 2000, 3000},
        {{1000, 2000, {RowA}}, {1000, 1500, {RowA}}, TimelineRepair::Inside, false, 0, 0},
    };
    for (const Case& c : cases) {
        Timeline timeline = storedTimeline({c.first, c.second});
        TimelineOperations ops;
        TimelineElementRepairs repairs;
        EXPECT_TRUE(timeline.validate(0, ops, repairs));
        ASSERT_EQ(repairs.size(), 1u);
        // Looked up with count first, because operator[] on a map would add a missing entry and
        // hide the failure.
        ASSERT_EQ(repairs.count(1), 1u);
        ASSERT_EQ(repairs[1].size(), 1u);
        EXPECT_TRUE(sameRecord(repairs[1][0], RowA, TimelineElColour, c.second.start, c.second.end, c.code))
            << c.second.start << " " << c.code;
        EXPECT_EQ(timeline.hasElement(1), c.secondKept);
        if (c.secondKept) {
            EXPECT_EQ(timeline.getFragment(1).getStart(), c.start);
            EXPECT_EQ(timeline.getFragment(1).getEnd(), c.end);
        }
    }

    // An element inside another keeps its other rows.
    Timeline twoRows = storedTimeline({{0, 3000, {RowA}}, {1000, 2000, {RowA, RowB}}});
    TimelineOperations ops;
    TimelineElementRepairs repairs;
    twoRows.validate(0, ops, repairs);
    ASSERT_TRUE(twoRows.hasElement(1));
    EXPECT_FALSE(twoRows.getFragment(1).hasRow(RowA));
    EXPECT_TRUE(twoRows.getFragment(1).hasRow(RowB));
}

TEST(TimelineValidation, SeparateRowsAndTheIndexAreRebuilt)
{
    Timeline timeline = storedTimeline({{0, 2000, {RowA}}, {1000, 3000, {RowB}}});
    TimelineOperations setup;
    timeline.setLength(10000);
    timeline.addFlag(5000, Timeline::NoId, setup);
    timeline.addWaypointSection(6000, 7000, Timeline::NewSection, setup);
    timeline.setLoopRegion(100, 8000, setup);
    Timeline stored;
    // The setup calls have built index points for the flag, the section and the loop. Another save
    // and load drops them, so that what is found below comes from validate.
    TestBytes::loadFrom(stored, TestBytes::saveToBytes(timeline), Archive::CurrentArchiveVersion);

    TimelineOperations ops;
    TimelineElementRepairs repairs;
    // The result tells whether something was repaired. Rebuilding the index doesn't count,
    // although it fills ops.
    EXPECT_FALSE(stored.validate(0, ops, repairs));
    EXPECT_TRUE(repairs.empty());
    EXPECT_EQ(stored.findTimePoint(0)->starts, (Timeline::ElementList{0}));
    EXPECT_EQ(stored.findTimePoint(3000)->ends, (Timeline::ElementList{1}));
    EXPECT_EQ(stored.findTimePoint(5000)->flagId, 0u);
    EXPECT_EQ(stored.findTimePoint(7000)->markerCode, 65535u);
    EXPECT_EQ(stored.findTimePoint(8000)->loopTarget, 100);
    // The loop end counts as content, so the result is 8000 and not 3000, where the last element
    // ends.
    EXPECT_EQ(stored.getContentEnd(), 8000);
    for (std::int32_t time : {0, 1000, 2000, 3000, 5000, 6000, 7000, 8000})
        EXPECT_TRUE(ops.count((2u << 28) | std::uint32_t(time))) << time;
}

TEST(TimelineValidation, UnalignedTimesAreRoundedOrRefused)
{
    // 1005 to 2003 is rounded to 1000 to 2000 and kept. 3001 and 3009 both become 3000, which
    // leaves no length, so that element is removed. The third is aligned and gets no record.
    Timeline timeline = storedTimeline({{1005, 2003, {RowA}}, {3001, 3009, {RowA}}, {4000, 5000, {RowA}}});
    TimelineOperations ops;
    TimelineElementRepairs repairs;
    EXPECT_TRUE(timeline.validate(0, ops, repairs));
    EXPECT_EQ(timeline.getFragment(0).getStart(), 1000);
    EXPECT_EQ(timeline.getFragment(0).getEnd(), 2000);
    ASSERT_EQ(repairs[0].size(), 1u);
    EXPECT_EQ(repairs[0][0].code, TimelineRepair::TimesRounded);
    EXPECT_FALSE(timeline.hasElement(1));
    ASSERT_EQ(repairs[1].size(), 1u);
    EXPECT_EQ(repairs[1][0].code, TimelineRepair::InvalidTimes);
    EXPECT_EQ(repairs.count(2), 0u);
    EXPECT_NE(timeline.findTimePoint(2000), nullptr);
}

TEST(TimelineValidation, UnalignedFlagsAndMarkersAreRounded)
{
    Timeline timeline;
    timeline.setLength(10000);
    TimelineOperations ops;
    timeline.addFlag(1110, Timeline::NoId, ops);
    timeline.addFlag(2220, Timeline::NoId, ops);
    timeline.addFlag(2210, Timeline::NoId, ops);
    timeline.addWaypointSection(3330, 4440, Timeline::NewSection, ops);
    // addFlag and addWaypointSection cut times to tens, so unaligned ones can only be made by
    // changing the saved bytes.
    QByteArray bytes = TestBytes::saveToBytes(timeline);
    // The stored times become 1117, 2217 (rounding onto the flag at 2210) and 3335.
    TestBytes::Bytes f1;
    // The pattern is the time together with the id after it, because replace changes every match
    // and a time alone could turn up elsewhere.
    f1.i32(1110).u32(0);
    TestBytes::Bytes f1p;
    f1p.i32(1117).u32(0);
    bytes.replace(f1.data, f1p.data);
    TestBytes::Bytes f2;
    f2.i32(2220).u32(1);
    TestBytes::Bytes f2p;
    f2p.i32(2217).u32(1);
    bytes.replace(f2.data, f2p.data);
    TestBytes::Bytes m;
    m.i32(3330).u32(0);
    TestBytes::Bytes mp;
    mp.i32(3335).u32(0);
    bytes.replace(m.data, mp.data);

    Timeline loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    // Shows that the patch hit the stored flag and that loading alone doesn't round.
    ASSERT_EQ(loaded.getFlagTime(0), 1117);
    TimelineElementRepairs repairs;
    TimelineOperations validateOps;
    EXPECT_TRUE(loaded.validate(0, validateOps, repairs));
    EXPECT_EQ(loaded.getFlagTime(0), 1110);
    EXPECT_EQ(loaded.findTimePoint(1110)->flagId, 0u);
    // 2217 is rounded to 2210, where flag 2 sits. Flag 1 is dropped and its user number 2 becomes
    // free.
    EXPECT_EQ(loaded.getFlagTime(1), std::numeric_limits<std::int32_t>::max()) << "its place was taken";
    EXPECT_FALSE(loaded.isFlagUserNumberUsed(2));
    EXPECT_EQ(loaded.getMarkerTime(0), 3330);
    EXPECT_EQ(loaded.getWaypointSections().at(0).start, 3330);
}

class TimelineDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayInitialiser table[] = {
            {MediaClip::_getArrayId(), Archive::StorageBinary, "media", 100},
            {Timeline::_getArrayId(), Archive::StorageBinary, "timeline", 500},
            {Cuelist::_getArrayId(), Archive::StorageBinary, "cuelist", 500},
            {Archive::NO_ID, 0, "", 0},
        };
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), table);
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // Stores an object under a chosen id in the array of its type. The ids matter here, since
    // timelines and cuelists are paired by them.
    template <class T>
    void put(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        Archive::ObjectId wanted = id;
        Archive::addObject(T::_getArrayId(), wanted, Archive::PointerBase(std::move(object)));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(TimelineDatabase, MissingMediaClipsAreRemovedAndCuelistsEmptied)
{
    {
        Archive::EditContext edit;
        put(3, std::make_shared<MediaClip>());
        // Element 0 names clip 8, which isn't stored, and 1 names clip 3, which is. Element 2
        // names none, and 3 has no rows. On row A each element starts where the one before ends,
        // which is no overlap, so no other repairs arise.
        Timeline media = storedTimeline({{0, 1000, {RowA, RowB}, TimelineElMedia},
                                         {1000, 2000, {RowA}, TimelineElMedia},
                                         {2000, 3000, {RowA}, TimelineElMedia},
                                         {3000, 4000, {}, TimelineElMedia}});
        media.getElement(0).parametersAs<MediaParameters>()->clipId = 8;
        media.getElement(1).parametersAs<MediaParameters>()->clipId = 3;
        media.getElement(3).parametersAs<MediaParameters>()->clipId = 9;
        put(2, std::make_shared<Timeline>(media));
        put(4, std::make_shared<Timeline>(storedTimeline({{0, 1000, {RowA}}})));
        // Cuelists 2 and 4 share their ids with timelines and are expected to lose their cue.
        // Cuelist 6 has no timeline and must keep it.
        for (Archive::ObjectId id : {2, 4, 6}) {
            auto cuelist = std::make_shared<Cuelist>();
            cuelist->insertCue(-1);
            put(id, cuelist);
        }
        edit.commit();
    }

    TimelineRepairMap repairs;
    TimelineBuilder::Operations operations;
    {
        Archive::EditContext edit;
        EXPECT_TRUE(validateTimelines(0, repairs, operations));
        edit.commit();
    }
    // Both timelines report touched times, but only timeline 2 has repairs: number 4 was sound and
    // just had its index rebuilt.
    EXPECT_EQ(operations.size(), 2u);
    EXPECT_FALSE(operations[4].empty());
    ASSERT_EQ(repairs.size(), 1u);
    const TimelineElementRepairs& media = repairs[2];
    ASSERT_EQ(media.size(), 1u) << "an element without rows goes without a record";
    // Records are made per row, so element 0 has one for row A and one for row B. Element 3 has no
    // rows and leaves none.
    ASSERT_EQ(media.at(0).size(), 2u);
    EXPECT_TRUE(sameRecord(media.at(0)[0], RowA, TimelineElMedia, 0, 1000, TimelineRepair::MissingMediaClip));
    EXPECT_TRUE(sameRecord(media.at(0)[1], RowB, TimelineElMedia, 0, 1000, TimelineRepair::MissingMediaClip));

    const Archive::ConstObjectPtr<Timeline> timeline(2, 0);
    ASSERT_TRUE(timeline);
    EXPECT_FALSE(timeline->hasElement(0));
    EXPECT_TRUE(timeline->hasElement(1));
    EXPECT_TRUE(timeline->hasElement(2)) << "no clip named";
    EXPECT_FALSE(timeline->hasElement(3));
    EXPECT_EQ(Archive::ConstObjectPtr<Cuelist>(2, 0)->cues.size(), 0u);
    EXPECT_EQ(Archive::ConstObjectPtr<Cuelist>(4, 0)->cues.size(), 0u);
    EXPECT_EQ(Archive::ConstObjectPtr<Cuelist>(6, 0)->cues.size(), 1u) << "no timeline of that id";

    const QStringList texts = describeTimelineRepairs(repairs);
    // One text for each of the two records.
    EXPECT_EQ(texts.size(), 2);
}

} // namespace TimelineValidationTestFile
