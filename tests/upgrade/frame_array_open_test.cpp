// Frame arrays of timeline elements in older project files, read through the
// real open path and the frame-array step: up to 502 two elements could name
// one frame array; the first keeps it, the second takes a spare or a new one
// made for its pixel matrix, and a timeline needing nothing is not edited.
// From 503 everything stays as stored.

#include "upgrade/frame_array_upgrade.h"
#include "old_project_file.h"

#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_fragment.h"
#include "project_file/project_session.h"

#include <map>
#include <vector>

namespace FrameArrayOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;

// A timeline of 352 to 528 (numbered 7, 5 s long) holding one media element
// without a clip from 0 to 1000 ms on pixel matrix `matrix` that names frame
// array `frameArray`; after the elements no flags, names, markers or
// sections, and one row.
QByteArray storedTimeline(std::uint16_t matrix, std::int32_t frameArray)
{
    TestBytes::Bytes b;
    b.tag(441).u32(7).str(QStringLiteral("Show")).u32(0xFFFFFFFFu);
    b.tag(102).u32(5).i32(5000).u16(4);
    b.tag(175).u32(0).u16(0).i32(200).u16(0).u16(2).u8(0);
    b.u32(0).i32(0).u8(0);
    b.u32(1).tag(196).i32(0).i32(1000).i32(0).i32(0);
    b.tag(193).tag(9).u32(1).tag(127).u64(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, matrix).toUInt64());
    b.u32(0).u32(0).u32(0).u32(1).u32(1).u32(0xFFFFFFFF).u32(200).u16(0xFFFF);
    // The media record: no clip, default timing, start, end and options.
    b.u32(0xFFFFFFFFu).u8(0).u32(1).i32(0).i32(0).u8(0).u16(0).u8(0).u8(0);
    b.u32(0).u32(0).u32(0).u32(0).u16(0).u8(0);
    b.u32(static_cast<std::uint32_t>(frameArray)).u32(30);
    b.u32(0).u32(0).u32(0).tag(8).u32(0);
    return b.tag(6).u32(1).u32(0).data;
}

// A frame array of 150 to 523: one frame-file name, then the source matrix.
QByteArray storedFrameArray(std::uint32_t sourceMatrix)
{
    TestBytes::Bytes b;
    b.tag(34).u32(1).raw(QUuid::createUuid().toRfc4122());
    return b.u32(sourceMatrix).data;
}

class FrameArrayFile : public OldProjectFile
{
protected:
    // Timeline 1 on matrix 2 and timeline 2 on matrix 3, both naming frame
    // array 4; the frame arrays given are stored.
    void open(quint16 version, std::initializer_list<Archive::ObjectId> frameArrays)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/timeline.tarn"), version,
                        {{First, {Timeline::_getClassTag(), storedTimeline(2, 4)}},
                         {Second, {Timeline::_getClassTag(), storedTimeline(3, 4)}}});
            std::vector<std::pair<std::uint32_t, std::pair<std::uint32_t, QByteArray>>> arrays;
            for (const Archive::ObjectId id : frameArrays)
                arrays.push_back({static_cast<std::uint32_t>(id), {FrameArray::_getClassTag(), storedFrameArray(2)}});
            writeMember(folder + QStringLiteral("/frame_array.tarn"), version, arrays);
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [this](TarnelEditorProject& project, quint16 stored) {
            const auto db = project.getDatabaseId();
            for (const Archive::ObjectId id : {First, Second})
                loaded[id] = Archive::findObject<Timeline>(id, db);
            LegacyUpgrade::fixupFrameArrays(stored, db);
            return 0;
        };
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
        ASSERT_TRUE(loaded[First] && loaded[Second]);
    }

    // The frame-array ids of a timeline's elements, by element id (by slot:
    // a timeline just opened has no time points yet).
    std::vector<std::int32_t> frameArraysOf(Archive::ObjectId timelineId) const
    {
        std::vector<std::int32_t> result;
        const auto timeline = Archive::findObject<Timeline>(timelineId, db);
        for (std::uint32_t id = 0; result.size() < timeline->getElementCount() && id < Timeline::MaxElements; ++id) {
            if (const TimelineFragment* fragment = timeline->findFragment(id))
                result.push_back(fragment->getFrameArrayId());
        }
        return result;
    }

    std::vector<Archive::ObjectId> frameArrayIds() const
    {
        std::vector<Archive::ObjectId> ids;
        for (auto it = Archive::ObjectIterator<FrameArray>::begin(db); it.next();)
            ids.push_back(it.getObjectId());
        return ids;
    }

    bool edited(Archive::ObjectId timelineId) const
    {
        return Archive::findObject<Timeline>(timelineId, db).get() != loaded.at(timelineId).get();
    }

    static constexpr Archive::ObjectId First = 1;
    static constexpr Archive::ObjectId Second = 2;
    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
    std::map<Archive::ObjectId, Archive::ConstObjectPtr<Timeline>> loaded;
};

TEST_F(FrameArrayFile, AVersion502SharedFrameArrayGoesToTheFirstElementAndTheSpareToTheSecond)
{
    open(502, {4, 9});
    EXPECT_EQ(frameArraysOf(First), std::vector<std::int32_t>{4});
    EXPECT_EQ(frameArraysOf(Second), std::vector<std::int32_t>{9});
    EXPECT_EQ(frameArrayIds(), (std::vector<Archive::ObjectId>{4, 9}));
    EXPECT_FALSE(edited(First));
    EXPECT_TRUE(edited(Second));
}

TEST_F(FrameArrayFile, AVersion502SecondElementWithoutASpareGetsANewFrameArrayOfItsMatrix)
{
    open(502, {4});
    EXPECT_EQ(frameArraysOf(First), std::vector<std::int32_t>{4});
    const auto ids = frameArraysOf(Second);
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_NE(ids[0], 4);
    const auto created = Archive::findObject<FrameArray>(ids[0], db);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getSourceArray(), FrameArray::PixelMatrixArray);
    EXPECT_EQ(created->getSourceId(), 3u);
    EXPECT_EQ(frameArrayIds().size(), 2u);
    EXPECT_FALSE(edited(First));
}

TEST_F(FrameArrayFile, AVersion503LeavesTheSharedFrameArray)
{
    open(503, {4, 9});
    EXPECT_EQ(frameArraysOf(First), std::vector<std::int32_t>{4});
    EXPECT_EQ(frameArraysOf(Second), std::vector<std::int32_t>{4});
    EXPECT_EQ(frameArrayIds(), (std::vector<Archive::ObjectId>{4, 9}));
    EXPECT_FALSE(edited(First));
    EXPECT_FALSE(edited(Second));
}

} // namespace FrameArrayOpenTestFile
