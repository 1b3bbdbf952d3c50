/*
 * Runs fixupFrameArrays on timelines and frame arrays built in memory and checks which frame array
 * each element names afterwards. Up to version 502 each element ends with a frame array of its
 * own: the one it names if that exists and is still free, else the lowest spare, else a new one,
 * and spares left over are deleted. Older versions also fill in the source matrix of a frame
 * array. The helpers add the objects in committed edits and read the result back as plain id
 * lists.
 */
#include "upgrade/frame_array_upgrade.h"
#include "upgrade_project.h"

#include "model/core/fix_or_group_key.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_fragment.h"

namespace FrameArrayUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class FrameArrayUpgrade : public UpgradeProject
{
protected:
    // A timeline with one pixel effect per entry, on pixel matrix `matrix`
    // and naming the frame array given (-1: none).
    Archive::ObjectId addTimeline(std::initializer_list<std::pair<std::int32_t, std::int32_t>> elements,
                                  std::int32_t type = TimelineElPerlinNoise)
    {
        // Elements are laid end to end, 1000 long each, so they never overlap: the third one runs
        // from 2000 to 3000. The length of 100000 leaves room for 100 of them.
        Archive::ObjectId id = -1;
        edit([&] {
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(100000);
            std::int32_t start = 0;
            for (const auto& [matrix, frameArray] : elements) {
                TimelineEl element;
                element.setType(type);
                // This linked row is where the step finds the matrix for a frame array it makes or
                // fills in.
                element.linkedRows.insert(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, std::uint16_t(matrix)));
                TimelineOperations ops;
                timeline->addElement(element, start, start + 1000, 0, 0, Timeline::NoId, frameArray, ops);
                start += 1000;
            }
            id = add(timeline);
        });
        return id;
    }

    // Stores the frame arrays under exactly these ids, so that elements can name them and tests
    // can tell which one was taken.
    void addFrameArrays(std::initializer_list<Archive::ObjectId> ids)
    {
        edit([&] {
            for (const Archive::ObjectId id : ids)
                add(std::make_shared<FrameArray>(), id);
        });
    }

    // The frame-array ids of a timeline's elements, by element id.
    std::vector<std::int32_t> frameArraysOf(Archive::ObjectId timelineId) const
    {
        std::vector<std::int32_t> result;
        const auto timeline = committed<Timeline>(timelineId);
        const auto ids = timeline->getElementIdSet();
        // Goes through the ids in ascending order, so the entries of the result line up with the
        // order of the elements. Each id in the set must have a fragment, as the result is used
        // unchecked.
        for (auto id = ids.find_first(); id != ids.npos; id = ids.find_next(id))
            result.push_back(timeline->findFragment(std::uint32_t(id))->getFrameArrayId());
        return result;
    }

    std::vector<Archive::ObjectId> frameArrayIds() const
    {
        std::vector<Archive::ObjectId> ids;
        for (auto it = Archive::ObjectIterator<FrameArray>::begin(db); it.next();)
            ids.push_back(it.getObjectId());
        return ids;
    }
};

TEST_F(FrameArrayUpgrade, NothingChangesFromVersion503)
{
    addFrameArrays({4, 9});
    addTimeline({{2, 4}});
    // Both elements would change at 502: the first shares frame array 4 with the other timeline,
    // the second names 700, which does not exist.
    addTimeline({{3, 4}, {3, 700}});
    const auto before = snapshot();
    edit([&] { fixupFrameArrays(503, db); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FrameArrayUpgrade, ASharedFrameArrayGoesToTheFirstElementAndASpareToTheSecond)
{
    addFrameArrays({4, 9});
    const auto first = addTimeline({{2, 4}});
    const auto second = addTimeline({{3, 4}});
    edit([&] { fixupFrameArrays(502, db); });
    EXPECT_EQ(frameArraysOf(first), std::vector<std::int32_t>{4});
    EXPECT_EQ(frameArraysOf(second), std::vector<std::int32_t>{9});
    // The spare was used, so no frame array was added and none was left to delete.
    EXPECT_EQ(frameArrayIds(), (std::vector<Archive::ObjectId>{4, 9}));
}

TEST_F(FrameArrayUpgrade, WithoutASpareTheSecondElementGetsANewFrameArrayOfItsMatrix)
{
    addFrameArrays({4});
    addTimeline({{2, 4}});
    const auto second = addTimeline({{3, 4}});
    edit([&] { fixupFrameArrays(502, db); });
    const auto ids = frameArraysOf(second);
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_NE(ids[0], 4);
    const auto created = committed<FrameArray>(ids[0]);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getSourceArray(), FrameArray::PixelMatrixArray);
    // Matrix 3 is that of the second timeline, not matrix 2 of the element that kept frame array
    // 4.
    EXPECT_EQ(created->getSourceId(), 3u);
}

TEST_F(FrameArrayUpgrade, AMissingFrameArrayTakesTheLowestSpareAndTheRestAreDeleted)
{
    addFrameArrays({3, 7});
    // Frame arrays 12 and 5000 do not exist and -1 names none. The spares go out in order, 3 and
    // then 7, and the third element gets a new one.
    const auto timeline = addTimeline({{2, 12}, {2, 5000}, {2, -1}});
    edit([&] { fixupFrameArrays(502, db); });
    const auto ids = frameArraysOf(timeline);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(ids[1], 7);
    EXPECT_NE(ids[2], -1);
    EXPECT_TRUE(committed<FrameArray>(ids[2]));

    // The first timeline now uses 3, 7 and the new one, so 20 and 21 are the spares of this second
    // run. Element 500 takes 20, and 21 goes.
    addFrameArrays({20, 21});
    const auto other = addTimeline({{2, 500}});
    edit([&] { fixupFrameArrays(502, db); });
    EXPECT_EQ(frameArraysOf(other), std::vector<std::int32_t>{20});
    EXPECT_FALSE(committed<FrameArray>(21)) << "a frame array no element uses is deleted";
}

TEST_F(FrameArrayUpgrade, ATimelineThatNeedsNothingIsNotEdited)
{
    addFrameArrays({4});
    const auto timeline = addTimeline({{2, 4}});
    const auto before = committed<Timeline>(timeline);
    edit([&] { fixupFrameArrays(502, db); });
    // Compares addresses, not contents: an edit that wrote back equal values would still fail
    // here.
    EXPECT_EQ(committed<Timeline>(timeline).get(), before.get());
}

TEST_F(FrameArrayUpgrade, SourceReferencesByVersion)
{
    struct Case
    {
        ArchiveVersion version;
        bool filled;
    };
    addFrameArrays({4});
    addTimeline({{6, 4}});
    for (const Case& c :
         {Case{111, true}, Case{112, false}, Case{119, false}, Case{120, true}, Case{124, true}, Case{125, false}}) {
        SCOPED_TRACE(c.version);
        // Never committed, so each case starts with a frame array whose source is still unset.
        Archive::EditContext transaction(db);
        fixupFrameArrays(c.version, db);
        const auto frameArray = Archive::findCommittedObject<FrameArray>(4, db);
        EXPECT_EQ(frameArray->getSourceId(), c.filled ? 6u : 0xFFFFFFFFu);
    }
}

TEST_F(FrameArrayUpgrade, AnElementWithTwoRowsGivesNoMatrix)
{
    addFrameArrays({4});
    edit([&] {
        // Built by hand because addTimeline links one matrix to each element.
        auto timeline = std::make_shared<Timeline>();
        timeline->setLength(10000);
        TimelineEl element;
        element.setType(TimelineElPerlinNoise);
        element.linkedRows.insert(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 1));
        element.linkedRows.insert(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 2));
        TimelineOperations ops;
        timeline->addElement(element, 0, 1000, 0, 0, Timeline::NoId, 4, ops);
        add(timeline);
    });
    // Version 110 lies in a range where an element with one row would fill in the source id. With
    // matrices 1 and 2 both linked there is no single answer, so the id stays 0xFFFFFFFF.
    edit([&] { fixupFrameArrays(110, db); });
    EXPECT_EQ(committed<FrameArray>(4)->getSourceArray(), FrameArray::PixelMatrixArray);
    EXPECT_EQ(committed<FrameArray>(4)->getSourceId(), 0xFFFFFFFFu);
}

} // namespace FrameArrayUpgradeTestFile
