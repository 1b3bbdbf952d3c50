/*
 * These tests pin down what Timeline answers about rows, frame arrays and build keys, and how it
 * loads its row list from stored bytes. The query tests build a small timeline through the add
 * helper, ask one question of it and compare the answer with a hand-written table, while small key
 * functions restate the packed layout so that expected key sets can be written as plain times and
 * ids. Output containers are often filled beforehand, which shows whether a call clears or extends
 * what it is given. The frame-array fixture needs a current archive database before its test runs.
 * The loading tests write the byte stream field by field, so the order of the writes is itself the
 * format under test.
 */
#include "archive/access.h"
#include "model/programming/frame_array.h"
#include "model/programming/looks.h"
#include "model/programming/timeline.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

using TestBytes::Bytes;

namespace TimelineQueriesTestFile {

constexpr std::int32_t NoTime = std::numeric_limits<std::int32_t>::max();

const FixOrGroupKey RowA = FixOrGroupKey::makeFixture(1);
const FixOrGroupKey RowB = FixOrGroupKey::makeFixture(2);
const FixOrGroupKey RowC = FixOrGroupKey::makeGroup(3);

// The top four bits hold the kind, 2, and the lower 28 the time, so timeKey(1000) is 0x200003E8.
// The mask keeps the sign bits of a negative time out of the kind.
std::uint32_t timeKey(std::int32_t time)
{
    return (2u << 28) | (static_cast<std::uint32_t>(time) & 0x0FFFFFFF);
}

// Below kind 3 the element id fills the low 16 bits and the array id the 12 above them:
// frameKey(6, 2) is 0x30060002. An element id over 0xFFFF would run into the array id, and array
// id bits beyond the twelfth are masked off.
std::uint32_t frameKey(std::uint32_t frameArrayId, std::uint32_t elementId)
{
    return (3u << 28) | (((frameArrayId << 16) | elementId) & 0x0FFFFFFF);
}

// There is no mask here, so a text id has to stay below 2^28 or it would alter the kind.
std::uint32_t textKey(std::uint32_t textId)
{
    return (4u << 28) | textId;
}

// Returns the id the timeline gave the element. The operations reported by the insertion go into a
// local set and are dropped, so a test sees only the keys from calls it makes itself.
std::uint32_t add(Timeline& timeline, std::int32_t start, std::int32_t end, const std::vector<FixOrGroupKey>& rows,
                  std::int32_t type = TimelineElColour, std::int32_t frameArrayId = -1)
{
    TimelineEl el;
    el.setType(type);
    for (const FixOrGroupKey& row : rows)
        el.linkedRows.insert(row);
    TimelineOperations ops;
    return timeline.addElement(el, start, end, 0, 0, Timeline::NoId, frameArrayId, ops);
}

Timeline timelineOf(std::int32_t length)
{
    Timeline timeline;
    timeline.setLength(length);
    return timeline;
}


TEST(TimelineRowQueries, RowTimesTakeTheFirstMatchingStartAndEnd)
{
    Timeline timeline = timelineOf(20000);
    // In the expected pairs below, 0 stands for no element, so a real id 0 could not be told apart
    // from it.
    add(timeline, 0, 100, {RowC}); // id 0, so that no element of interest has the id 0
    const std::uint32_t b1 = add(timeline, 1000, 2000, {RowB});
    const std::uint32_t a1 = add(timeline, 0, 1000, {RowA, RowB});
    const std::uint32_t b2 = add(timeline, 2000, 3000, {RowB});
    const std::uint32_t a2 = add(timeline, 2000, 4000, {RowA});
    const std::uint32_t a3 = add(timeline, 4000, 5000, {RowA});
    const std::uint32_t b3 = add(timeline, 5000, 6000, {RowB});

    using RowTimes = std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>;
    const auto id = [](std::uint32_t v) { return static_cast<std::int32_t>(v); };
    // The map key is a time; the pair holds the element starting there, then the one ending there.
    // On RowB at 2000, b2 starts as b1 ends, giving {b2, b1}; on RowA at 2000 only a2 starts,
    // giving {a2, 0}.
    const struct {
        FixOrGroupKey row;
        RowTimes expected;
    } cases[] = {
        {RowA, {{0, {id(a1), 0}}, {1000, {0, id(a1)}}, {2000, {id(a2), 0}}, {4000, {id(a3), id(a2)}}, {5000, {0, id(a3)}}}},
        {RowB, {{0, {id(a1), 0}}, {1000, {id(b1), id(a1)}}, {2000, {id(b2), id(b1)}}, {3000, {0, id(b2)}},
                {5000, {id(b3), 0}}, {6000, {0, id(b3)}}}},
        {FixOrGroupKey::makeFixture(9), {}},
    };
    for (const auto& c : cases) {
        // The entry at 77 is in no expected map, so the comparison holds only if getRowTimes
        // discards earlier contents, even for a row without elements.
        RowTimes result{{77, {1, 1}}};
        timeline.getRowTimes(c.row, result);
        EXPECT_EQ(result, c.expected) << c.row.toUInt64();
        EXPECT_EQ(timeline.rowHasElements(c.row), !c.expected.empty()) << c.row.toUInt64();
    }

    TimelineOperations ops;
    timeline.removeElement(a1, ops);
    timeline.removeElement(a2, ops);
    timeline.removeElement(a3, ops);
    EXPECT_FALSE(timeline.rowHasElements(RowA)) << "no element left on the row";
    EXPECT_TRUE(timeline.rowHasElements(RowC));
}

TEST(TimelineRowQueries, SingleRowKeysNameStartsOfElementsOnThatRowAlone)
{
    Timeline timeline = timelineOf(20000);
    add(timeline, 0, 1000, {RowA});
    add(timeline, 1000, 2000, {RowA, RowB});
    add(timeline, 3000, 4000, {RowB});
    add(timeline, 5000, 6000, {});
    add(timeline, 6000, 7000, {RowA});
    add(timeline, 6000, 8000, {RowC});
    // The element at 1000 lies on two rows and the one at 5000 on none, so neither yields a key
    // for any row. Ends yield none either: RowA has no key for 7000. Two elements start at 6000,
    // and each of their rows reports that time.
    const struct {
        FixOrGroupKey row;
        TimelineOperations expected;
    } cases[] = {
        {RowA, {timeKey(0), timeKey(6000)}},
        {RowB, {timeKey(3000)}},
        {RowC, {timeKey(6000)}},
        {FixOrGroupKey::makeFixture(9), {}},
    };
    for (const auto& c : cases) {
        // Unlike getRowTimes, this call must add to the set it receives, so the key for 9990 has
        // to survive.
        TimelineOperations ops{timeKey(9990)};
        timeline.addSingleRowKeys(c.row, ops);
        TimelineOperations expected = c.expected;
        expected.insert(timeKey(9990));
        EXPECT_EQ(ops, expected) << c.row.toUInt64();
    }
}

TEST(TimelineRowQueries, FollowedOnAllRows)
{
    using Rows = std::vector<FixOrGroupKey>;
    // Followers are taken together: rows A and B count as covered when one follower has B and
    // another has A, and an extra row C does no harm. An element without rows has nothing left to
    // cover, so the answer is true with or without followers.
    const struct {
        const char* what;
        Rows rows;
        std::vector<Rows> following; // elements starting where it ends
        bool expected;
    } cases[] = {
        {"nothing follows a row", {RowA}, {}, false},
        {"nothing follows, no rows", {}, {}, true},
        {"followed on its row", {RowA}, {{RowA}}, true},
        {"followed on another row only", {RowA}, {{RowB}}, false},
        {"rows covered by two followers", {RowA, RowB}, {{RowB}, {RowA, RowC}}, true},
        {"one row left open", {RowA, RowB}, {{RowA, RowC}}, false},
        {"no rows, something follows", {}, {{RowA}}, true},
    };
    for (const auto& c : cases) {
        Timeline timeline = timelineOf(10000);
        add(timeline, 0, 2000, {RowC}); // ends with it, on no row of interest
        const std::uint32_t id = add(timeline, 1000, 2000, c.rows);
        for (const Rows& rows : c.following)
            add(timeline, 2000, 4000, rows);
        EXPECT_EQ(timeline.isElementFollowedOnAllRows(id), c.expected) << c.what;
    }
    // On an empty timeline the id 0 names no element, and the query throws instead of answering
    // false.
    Timeline timeline = timelineOf(10000);
    EXPECT_THROW(timeline.isElementFollowedOnAllRows(0), std::runtime_error);
}

TEST(TimelineRowQueries, FrameArrayIdsOfRenderingElements)
{
    Timeline timeline = timelineOf(10000);
    // A colour element is compiled into look elements: a frame-array id it
    // carries is none of the timeline's.
    add(timeline, 0, 1000, {RowA}, TimelineElColour, 3);
    add(timeline, 1000, 2000, {RowA}, TimelineElScene, 4);
    add(timeline, 2000, 3000, {RowA}, TimelineElPerlinNoise, -1);
    add(timeline, 3000, 4000, {RowA}, TimelineElMedia, 9);
    add(timeline, 4000, 5000, {RowA}, TimelineElText, 5);
    add(timeline, 5000, 6000, {RowA}, TimelineElPerlinNoise, 6);
    // The size is an exclusive bound: with 9 the valid bits are 0 to 8, so id 9 is dropped and 6
    // stays. Only the noise and media elements contribute; the scene's 4, the text's 5 and the
    // noise element's -1 leave no bit.
    const struct {
        std::uint64_t size;
        std::vector<std::uint32_t> bits;
    } cases[] = {{16, {6, 9}}, {9, {6}}, {0, {}}};
    for (const auto& c : cases) {
        const Pellin::Bitvector set = timeline.getFrameArrayIdSet(c.size);
        EXPECT_EQ(set.size(), c.size);
        std::vector<std::uint32_t> bits;
        for (std::uint32_t i = 0; i < set.size(); ++i)
            if (set.test(i))
                bits.push_back(i);
        EXPECT_EQ(bits, c.bits) << c.size;
    }
}

TEST(TimelineBuildOperations, AllKeysOfATimeline)
{
    // Three base looks are tried: untouched, with one default DALI element, and with one look
    // element. Only the last adds keys, at 0 and at the content end.
    for (int base = 0; base < 3; ++base) {
        Timeline timeline = timelineOf(20000);
        if (base == 1)
            timeline.baseLook.daliElements[4] = DaliEl();
        if (base == 2)
            timeline.baseLook.elements.emplace_back();
        const std::uint32_t noise = add(timeline, 100, 1000, {RowA}, TimelineElPerlinNoise, 7);
        const std::uint32_t scene = add(timeline, 1000, 2500, {RowB}, TimelineElScene, 8);
        add(timeline, 2500, 2600, {RowC}, TimelineElText);
        const std::uint32_t text = add(timeline, 3000, 4000, {RowC}, TimelineElText);
        TimelineOperations ops;
        timeline.addFlag(6000, Timeline::NoId, ops);
        timeline.addWaypointSection(7000, 9000, Timeline::NewSection, ops);
        timeline.setLoopRegion(500, 12000, ops);

        // Touching elements share a key, as at 1000, where the noise ends and the scene starts.
        // Text ids count separately from element ids: the two text elements are elements 2 and 3
        // but have text keys 0 and 1. The scene's array 8 gives no frame key, and the loop bounds
        // 500 and 12000 give no time keys of their own.
        TimelineOperations expected{timeKey(100),  timeKey(1000), timeKey(2500), timeKey(2600),
                                    timeKey(3000), timeKey(4000), timeKey(6000), timeKey(7000),
                                    timeKey(9000), frameKey(7, noise), textKey(0), textKey(1)};
        EXPECT_EQ(scene, 1u);
        EXPECT_EQ(text, 3u);
        if (base == 2) {
            expected.insert(timeKey(0));
            expected.insert(timeKey(12000)); // the content end, here the loop end
        }
        // This assignment throws away the keys gathered while the timeline was built, so what is
        // compared comes from the collecting call alone, plus the seeded key 50 that it must keep.
        ops = {textKey(50)};
        timeline.collectAllBuildOperations(ops);
        expected.insert(textKey(50));
        EXPECT_EQ(ops, expected) << base;
    }
}

class TimelineFrameArrays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayInitialiser table[] = {
            {FrameArray::_getArrayId(), Archive::StorageBinary, "frames", 1000},
            {Archive::NO_ID, 0, "", 0},
        };
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), table);
        // The edit contexts and object calls in the test name no database, so they depend on this
        // one being current.
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(TimelineFrameArrays, RefreshRenewsTheArrayNameOnly)
{
    auto frames = std::make_shared<FrameArray>();
    // Frame 0 gets its id before the array is stored, so the last check can tell whether the
    // refresh left it alone.
    frames->renewFrameUuid(0);
    const QUuid name = frames->getUuid();
    const QUuid first = frames->getFrameUuid(0);
    {
        Archive::EditContext edit;
        Archive::ObjectId id = 6;
        Archive::addObject(FrameArray::_getArrayId(), id, Archive::PointerBase(frames));
        edit.commit();
    }

    Timeline timeline;
    TimelineOperations ops;
    {
        Archive::EditContext edit;
        // The element id comes first here, whereas frameKey takes the array id first. The timeline
        // has no elements, so the key does not depend on element 2 existing.
        timeline.refreshFrameArray(2, 6, ops);
        timeline.refreshFrameArray(3, 11, ops);
        edit.commit();
    }
    EXPECT_EQ(ops, (TimelineOperations{frameKey(6, 2), frameKey(11, 3)})) << "a missing array still gets its key";

    // The array is fetched from the archive again, so the checks apply to what the committed edit
    // left there.
    Archive::ObjectPtr<FrameArray> stored(Archive::get(FrameArray::_getArrayId(), 6));
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->getUuid(), name);
    EXPECT_FALSE(stored->getUuid().isNull());
    EXPECT_EQ(stored->getFrameUuid(0), first);
}


// A stored element of data older than the row list: the type leads the element.
Bytes oldElement(std::int32_t type, std::vector<FixOrGroupKey> rows)
{
    Bytes b;
    b.tag(196).i32(0).i32(1000).i32(0).i32(0);
    b.tag(193).u32(static_cast<std::uint32_t>(type));
    // The count precedes the rows and is written even when it is 0; each row then follows as its
    // 64-bit key under its own tag.
    b.tag(9).u32(static_cast<std::uint32_t>(rows.size()));
    for (const FixOrGroupKey& row : rows)
        b.tag(127).u64(row.toUInt64());
    b.u32(0).u32(0).u32(0).u32(1).u32(1);
    b.tag(6).u32(0); // carried colours
    if (type == TimelineElScene)
        b.u32(12); // the scene; the first colour type has no record
    b.u32(0xFFFFFFFFu).u32(30);
    return b;
}


TEST(Timeline, RowsOfOldDataComeFromSceneElements)
{
    const auto row = [](std::uint16_t n) { return FixOrGroupKey::make(5, n); };
    // The expected list is the sorted distinct rows plus one past the highest: 3, 1, 3 becomes 1,
    // 3, 4. With no usable scene row it is just 0. A scene whose first link is a fixture adds
    // nothing, so row 7 behind it is ignored, and row 2 alone gives 2, 3.
    const struct {
        const char* what;
        std::vector<std::pair<std::int32_t, std::vector<FixOrGroupKey>>> elements;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"no elements", {}, {0}},
        {"scene rows sorted, each once, one more appended",
         {{TimelineElScene, {row(3)}}, {TimelineElScene, {row(1)}}, {TimelineElScene, {row(3)}}},
         {1, 3, 4}},
        {"bytes 1 and 2 hold the row, most significant first",
         {{TimelineElScene, {FixOrGroupKey(FixOrGroupKey::Bytes{5, 1, 2, 0, 0, 0, 0, 0})}}},
         {0x0102, 0x0103}},
        {"other element types play no part", {{TimelineElLegacyColour, {row(6)}}, {TimelineElScene, {row(4)}}}, {4, 5}},
        {"only the first linked row counts",
         {{TimelineElScene, {FixOrGroupKey::makeFixture(1), row(7)}}, {TimelineElScene, {row(2), row(9)}}},
         {2, 3}},
        {"scenes without rows", {{TimelineElScene, {}}}, {0}},
    };
    for (quint16 version : {20, 26}) {
        for (const auto& c : cases) {
            Bytes b;
            b.str("Show").u16(7).u32(0);
            b.tag(102).u32(5).i32(5000).u16(0);
            b.tag(175).u32(0).u16(0).i32(200).u16(0).u16(2).u8(0).u32(0).i32(0);
            b.u8(0);
            b.u32(static_cast<std::uint32_t>(c.elements.size()));
            for (const auto& [type, rows] : c.elements)
                b.raw(oldElement(type, rows).data);
            b.u32(0);         // flags
            b.u32(0);         // flag names
            b.tag(8).u32(0); // the discarded map
            Timeline timeline;
            ASSERT_NO_THROW(TestBytes::loadFrom(timeline, b.data, version)) << c.what;
            // A matching element count shows that the elements were read as such, which an
            // expected row list of just 0 would not reveal.
            EXPECT_EQ(timeline.getElementCount(), c.elements.size()) << c.what;
            EXPECT_EQ(timeline.getRows(), c.expected) << c.what << " at " << version;
        }
    }

    // From version 27 the list is stored and elements play no part.
    Bytes b;
    b.str("Show").u16(7).u32(0);
    b.tag(102).u32(5).i32(5000).u16(0);
    b.tag(175).u32(0).u16(0).i32(200).u16(0).u16(2).u8(0).u32(0).i32(0);
    b.u8(0);
    b.u32(1).raw(oldElement(TimelineElScene, {row(3)}).data);
    // The last tag opens the row list: a count of 2, then 5 and 8. The result has neither row 3
    // from the scene nor an appended 9.
    b.u32(0).u32(0).tag(8).u32(0).tag(6).u32(2).u32(5).u32(8);
    Timeline timeline;
    ASSERT_NO_THROW(TestBytes::loadFrom(timeline, b.data, 27));
    EXPECT_EQ(timeline.getRows(), (std::vector<std::uint32_t>{5, 8}));
}

TEST(Timeline, RowsBeyondTheLimitAreRefused)
{
    const auto header = [] {
        Bytes b;
        b.str("Show").u16(7).u32(0);
        b.tag(102).u32(5).i32(5000).u16(0);
        b.tag(175).u32(0).u16(0).i32(200).u16(0).u16(2).u8(0).u32(0).i32(0);
        b.u8(0);
        return b;
    };
    for (const std::uint16_t row : {1023, 1024, 0xFFFF}) {
        // The expectation follows MaxRows itself, so the limit is the first row number refused.
        const bool fits = row < Timeline::MaxRows;
        Bytes old = header();
        old.u32(1).raw(oldElement(TimelineElScene, {FixOrGroupKey::make(5, row)}).data);
        old.u32(0).u32(0).tag(8).u32(0);
        Timeline fromOld;
        if (fits)
            EXPECT_NO_THROW(TestBytes::loadFrom(fromOld, old.data, 26)) << row;
        else
            EXPECT_THROW(TestBytes::loadFrom(fromOld, old.data, 26), std::runtime_error) << row;

        Bytes stored = header();
        // No elements are written here, so a refusal can only come from the stored list, whereas
        // the old stream above brings the row in through a scene element.
        stored.u32(0).u32(0).u32(0).tag(8).u32(0).tag(6).u32(2).u32(0).u32(row);
        Timeline fromList;
        if (fits)
            EXPECT_NO_THROW(TestBytes::loadFrom(fromList, stored.data, 27)) << row;
        else
            EXPECT_THROW(TestBytes::loadFrom(fromList, stored.data, 27), std::runtime_error) << row;
    }
}

} // namespace TimelineQueriesTestFile
