#include "recording_comms.h"

#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/touch_tag.h"
#include "touch/touch_tag_set.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace TagModelTestFile {

using namespace Touch;
using TouchTest::RecordingComms;

ProjectData::TagSet tagSetRecord(TagSetId id, std::uint32_t userNumber, bool editable = true)
{
    ProjectData::TagSet record;
    record.id = id;
    record.name = QStringLiteral("Set %1").arg(id);
    record.userNumber = userNumber;
    record.colour = 0x00ff00;
    record.editableByControlPanel = editable ? 1 : 0;
    return record;
}

class TagModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lookup->setCommsInterface(comms);
        parents->setTagSet(1, 10);
        parents->setTagSet(1, 11);
        lookup->addTagSet(1);
        tags.addTag({10, QStringLiteral("Open"), 2});
        tags.addTag({11, QStringLiteral("Closed"), 1});
        tags.addTag({12, QStringLiteral("Loose"), 3}); // in no tag set
    }

    std::shared_ptr<RecordingComms> comms = std::make_shared<RecordingComms>();
    std::shared_ptr<ParentTagSetLookup> parents = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> lookup = std::make_shared<ActiveTagLookup>(parents);
    TagObjectModel tags{parents, lookup};
    TagSetObjectModel tagSets{lookup};
};

TEST_F(TagModels, TagRolesAndLookups)
{
    ASSERT_EQ(tags.rowCount(), 3);
    EXPECT_EQ(tags.index(0).data(Qt::DisplayRole).toString(), "Open");
    EXPECT_EQ(tags.index(0).data(TagObjectModel::TagIdRole).toUInt(), 10u);
    EXPECT_EQ(tags.index(0).data(TagObjectModel::TagSetIdRole).toUInt(), 1u);
    EXPECT_EQ(tags.index(2).data(TagObjectModel::TagSetIdRole).toUInt(), NoId);
    EXPECT_EQ(tags.index(1).data(TagObjectModel::UserNumberRole).toUInt(), 1u);
    EXPECT_EQ(tags.index(1).data(TagObjectModel::TagRole).value<Tag*>(), tags.getTag(11));
    EXPECT_FALSE(tags.index(1).data(Qt::UserRole + 9).isValid());
    EXPECT_TRUE(tags.getTagName(99).isEmpty());
    EXPECT_EQ(tags.getParentTagSetId(99), NoId);
}

TEST_F(TagModels, ActivationGoesThroughTheLookupToTheController)
{
    emit tags.getTag(11)->activateRequested();
    EXPECT_EQ(comms->sent, QStringList{"tag 11"});
    EXPECT_TRUE(tags.getTag(11)->isActive());
    tags.activateTag(10);
    EXPECT_EQ(comms->sent, (QStringList{"tag 11", "tag 10"}));
    EXPECT_FALSE(tags.getTag(11)->isActive());
    EXPECT_TRUE(tags.getTag(10)->isActive());
    // Unknown tags send nothing.
    tags.activateTag(77);
    EXPECT_EQ(comms->sent.size(), 2);
}

TEST_F(TagModels, TagSetsSortByUserNumberAndReportTheirActiveTag)
{
    tagSets.setTagSets({tagSetRecord(9, 4), tagSetRecord(1, 1, false), tagSetRecord(5, 3)});
    ASSERT_EQ(tagSets.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(tagSets.index(row).data(TagSetObjectModel::TagSetRole).value<TagSet>().userNumber,
                  (std::array{1u, 3u, 4u})[row]);
    EXPECT_EQ(tagSets.getMaxTagSetId(), 9u);
    EXPECT_EQ(tagSets.index(0).data(TagSetObjectModel::ColourRole).value<QColor>(), QColor(Qt::green));
    EXPECT_FALSE(tagSets.index(0).data(TagSetObjectModel::ControlPanelEditableRole).toBool());
    EXPECT_EQ(tagSets.index(0).data(TagSetObjectModel::ActiveTagIdRole).toUInt(), NoId);
    EXPECT_FALSE(tagSets.getTagSetColour(4).isValid());

    Pellin::Bitvector excluded(6);
    excluded.set(5);
    tagSets.setExcludedTagSets(excluded);
    EXPECT_FALSE(tagSets.index(1).data(TagSetObjectModel::IncludedRole).toBool());
    EXPECT_TRUE(tagSets.index(2).data(TagSetObjectModel::IncludedRole).toBool()); // id 9 beyond the set

    QSignalSpy changed(&tagSets, &QAbstractItemModel::dataChanged);
    tags.activateTag(10);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(tagSets.index(0).data(TagSetObjectModel::ActiveTagIdRole).toUInt(), 10u);
}

TEST_F(TagModels, AChangeInATagSetWithoutARowStillMarksTheTag)
{
    QSignalSpy changed(&tagSets, &QAbstractItemModel::dataChanged);
    emit comms->tagActivated(10);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(tags.getTag(10)->isActive());
    tagSets.clear();
    EXPECT_EQ(tagSets.getMaxTagSetId(), NoId);
}

} // namespace TagModelTestFile
