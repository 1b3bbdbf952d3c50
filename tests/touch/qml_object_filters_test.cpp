/*
 * Checks which rows the scene, tag and tag-set filters let through and in what order. Data goes
 * into a runtime model, passes through the theme-facing proxy over it and comes out of the filter,
 * where the tests read a role row by row. Changing a filter's setting or the runtime model
 * afterwards must reorder or drop rows without the filter being set up again.
 */
#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/scene_object_model.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/touch_scene.h"
#include "touch/v1/qml_scene.h"
#include "touch/v1/qml_scene_filter_model.h"
#include "touch/v1/qml_scene_object_model.h"
#include "touch/v1/qml_tag_filter_model.h"
#include "touch/v1/qml_tag_object_model.h"
#include "touch/v1/qml_tag_set_filter_model.h"
#include "touch/v1/qml_tag_set_object_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace QmlObjectFiltersTestFile {

using namespace Touch;

// The values of one role down the proxy's rows.
std::vector<uint> column(const QAbstractItemModel& model, int role)
{
    std::vector<uint> values;
    // Keeps the row order, so comparing the result checks sorting as well as membership. A value
    // that does not convert reads as 0.
    for (int row = 0; row < model.rowCount(); ++row)
        values.push_back(model.index(row, 0).data(role).toUInt());
    return values;
}

class SceneFilter : public ::testing::Test
{
protected:
    void addScene(SceneId id, std::uint32_t number, SpaceId space)
    {
        scenes.addScene(id, {number, QStringLiteral("Scene %1").arg(id)}, space);
    }

    // The proxy takes the address of the runtime model, so the model has to be declared first and
    // is destroyed last.
    SceneObjectModel scenes;
    V1::QmlSceneObjectModel themeScenes{&scenes};
};

TEST_F(SceneFilter, ANewFilterIsEmpty)
{
    addScene(1, 1, 7);
    V1::QmlSceneFilterModel filter;
    filter.setSourceModel(&themeScenes);
    // The one scene is in space 7, but no space has been chosen yet, so nothing matches.
    EXPECT_EQ(filter.count(), 0);
    EXPECT_FALSE(filter.offScene().isValid());
}

TEST_F(SceneFilter, NumbersAscendWithTheOffSceneLast)
{
    // Added out of order on purpose, with scene 20 in another space. Number 0 marks the off scene:
    // a plain ascending sort would put it first, but the filter must give 1, 2, 3, 0.
    addScene(10, 0, 7);
    addScene(13, 3, 7);
    addScene(11, 1, 7);
    addScene(20, 1, 8);
    addScene(12, 2, 7);
    V1::QmlSceneFilterModel filter;
    filter.setSourceModel(&themeScenes);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changes(&filter, &V1::QmlSceneFilterModel::modelChanged);
    filter.setSpaceId(7);
    EXPECT_EQ(column(filter, SceneObjectModel::NumberRole), std::vector<uint>({1, 2, 3, 0}));
    EXPECT_EQ(filter.count(), 4);
    EXPECT_GE(changes.count(), 1);

    filter.setOffVisible(false);
    EXPECT_EQ(column(filter, SceneObjectModel::NumberRole), std::vector<uint>({1, 2, 3}));
    // The off scene is still there to be recalled.
    auto* off = filter.offScene().value<V1::QmlScene*>();
    // Use this pointer no later than the next addScene: the proxy makes its scene objects anew
    // when the source gains a row.
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off, themeScenes.sceneObject(0));

    // A scene added later takes its place in the order.
    addScene(14, 2, 7);
    EXPECT_EQ(column(filter, SceneObjectModel::NumberRole), std::vector<uint>({1, 2, 2, 3}));
}

TEST_F(SceneFilter, EqualNumbersKeepTheSourceOrder)
{
    // With six equal numbers the sort has nothing to go by, so any order but the source's would
    // show an unstable comparison.
    for (SceneId id = 1; id <= 6; ++id)
        addScene(id, 5, 7);
    V1::QmlSceneFilterModel filter;
    filter.setSourceModel(&themeScenes);
    filter.setSpaceId(7);
    std::vector<QString> names;
    for (int row = 0; row < filter.rowCount(); ++row)
        names.push_back(filter.index(row, 0).data(SceneObjectModel::NameRole).toString());
    EXPECT_EQ(names, std::vector<QString>({"Scene 1", "Scene 2", "Scene 3", "Scene 4", "Scene 5", "Scene 6"}));
}

class TagFilters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<ProjectData::TagSet> records;
        for (TagSetId id : {10u, 20u, 30u}) {
            ProjectData::TagSet record;
            record.id = id;
            record.userNumber = id / 10;
            record.name = QStringLiteral("Set %1").arg(id);
            record.editableByControlPanel = 1;
            records.push_back(record);
        }
        tagSets.setTagSets(records);
    }

    void addTag(TagId tagId, TagSetId tagSetId, std::uint32_t userNumber)
    {
        // The lookup is told first, so the tag's set is known by the time the model gains the row.
        // It takes the set id before the tag id, the reverse of this helper.
        parentTagSets->setTagSet(tagSetId, tagId);
        tags.addTag({tagId, QStringLiteral("Tag %1").arg(tagId), userNumber});
    }

    std::shared_ptr<ParentTagSetLookup> parentTagSets = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> activeTags = std::make_shared<ActiveTagLookup>(parentTagSets);
    TagObjectModel tags{parentTagSets, activeTags};
    TagSetObjectModel tagSets{activeTags};
};

TEST_F(TagFilters, TagsOfOneSetByUserNumber)
{
    addTag(100, 10, 3);
    addTag(101, 20, 1);
    addTag(102, 10, 1);
    addTag(103, 10, 2);
    V1::QmlTagObjectModel themeTags(&tags);
    V1::QmlTagFilterModel filter;
    filter.setSourceModel(&themeTags);
    EXPECT_EQ(filter.count(), 0);
    filter.setTagSetId(10);
    // Set 10 holds tags 100, 102 and 103 with user numbers 3, 1 and 2, which gives 102, 103, 100.
    // Tag 101 belongs to set 20.
    EXPECT_EQ(column(filter, TagObjectModel::TagIdRole), std::vector<uint>({102, 103, 100}));
    filter.setTagSetId(20);
    EXPECT_EQ(column(filter, TagObjectModel::TagIdRole), std::vector<uint>({101}));
    // -1 stands for no set chosen and empties the filter again.
    filter.setTagSetId(-1);
    EXPECT_EQ(filter.count(), 0);
}

TEST_F(TagFilters, TagSetsTheStationLeavesOutAreNotOffered)
{
    V1::QmlTagSetObjectModel themeTagSets(&tagSets);
    V1::QmlTagSetFilterModel filter;
    filter.setSourceModel(&themeTagSets);
    EXPECT_EQ(column(filter, TagSetObjectModel::TagSetIdRole), std::vector<uint>({10, 20, 30}));
    QSignalSpy changes(&filter, &V1::QmlTagSetFilterModel::modelChanged);
    // The bits are indexed by tag set id, not by row or user number, so the vector must be longer
    // than the highest id it marks; 32 leaves room for 20.
    Pellin::Bitvector excluded(32);
    excluded.set(20);
    tagSets.setExcludedTagSets(excluded);
    EXPECT_EQ(column(filter, TagSetObjectModel::TagSetIdRole), std::vector<uint>({10, 30}));
    EXPECT_EQ(filter.count(), 2);
    EXPECT_GE(changes.count(), 1);
}

TEST_F(TagFilters, TagSetsAControlPanelMayNotChangeAreNotOffered)
{
    std::vector<ProjectData::TagSet> records(2);
    records[0].id = 5;
    records[0].userNumber = 9;
    records[1].id = 6;
    records[1].userNumber = 1;
    records[1].editableByControlPanel = 1;
    // Replaces the three sets from SetUp. Set 5 was left without the editable flag, so set 6 alone
    // remains.
    tagSets.setTagSets(records);
    V1::QmlTagSetObjectModel themeTagSets(&tagSets);
    V1::QmlTagSetFilterModel filter;
    filter.setSourceModel(&themeTagSets);
    EXPECT_EQ(column(filter, TagSetObjectModel::TagSetIdRole), std::vector<uint>({6}));
}

} // namespace QmlObjectFiltersTestFile
