/*
 * Checks which rows the theme's space and group lists show, in which order, and how often a list
 * is rebuilt. Data goes from the runtime models through the theme's wrappers into the space
 * filter, and in the later tests on into a list that puts groups beneath their spaces. The runtime
 * models are filled before the wrappers are made, so a test that adds groups afterwards makes a
 * new group wrapper. Settings change step by step on the same objects, so an expectation depends
 * on the calls above it in its test.
 */
#include "touch/group_object_model.h"
#include "touch/space_object_model.h"
#include "touch/v1/qml_group.h"
#include "touch/v1/qml_group_object_model.h"
#include "touch/v1/qml_group_sort_filter_model.h"
#include "touch/v1/qml_id_set.h"
#include "touch/v1/qml_object_visibility_model.h"
#include "touch/v1/qml_space_group_model.h"
#include "touch/v1/qml_space_object_model.h"
#include "touch/v1/qml_space_sort_filter_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <memory>

namespace QmlSpaceListsTestFile {

using namespace Touch;
using V1::QmlSpaceGroupModel;
using V1::QmlSpaceSortFilterModel;

// One entry is enough to make a space or group count as templated; an empty list makes it
// templateless.
const std::vector<PageTemplateEntry> SceneRecall = {{PageTemplateType::SceneRecall, 0}};
const std::vector<PageTemplateEntry> IntensityOverride = {{PageTemplateType::IntensityOverride, 0}};
const std::vector<PageTemplateEntry> NoTemplates;

// Reads one role from the top-level rows in the order the model shows them, so comparing the
// result checks content and order together. A value that is missing or no number reads as 0.
std::vector<uint> column(const QAbstractItemModel& model, int role)
{
    std::vector<uint> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.push_back(model.index(row, 0).data(role).toUInt());
    return values;
}

// The runtime's space and group models as a station's project fills them,
// and the theme's models over them (made once the runtime models are full,
// as a theme context is).
class SpaceLists : public ::testing::Test
{
protected:
    // The tree is stored twice, as the parent id and as the parent's set of child ids, and nothing
    // here checks that the two agree, so a caller must pass both consistently. A sortNumber of 0
    // stands for the id itself, which is why spaces added without one are expected in id order.
    void addSpace(SpaceId id, SpaceId parent, std::set<SpaceId> children, bool templated, std::uint32_t sortNumber = 0)
    {
        ProjectData::Space record;
        record.userNumber = id;
        record.sortPosition = sortNumber ? sortNumber : id;
        record.name = QStringLiteral("Space %1").arg(id);
        record.childSpaceIds = std::move(children);
        spaces.addSpace(id, record, parent, templated ? SceneRecall : NoTemplates);
    }

    void addGroup(GroupId id, SpaceId space, std::uint32_t userNumber, bool templated = true)
    {
        groups.addGroup(id, {userNumber, QStringLiteral("Group %1").arg(id), 0}, space,
                        templated ? IntensityOverride : NoTemplates);
    }

    // The filter gets its source last, once the wrapper exists. A second call replaces the
    // wrappers, so anything still using the old ones has to be given the new.
    void makeThemeModels()
    {
        themeSpaces = std::make_unique<V1::QmlSpaceObjectModel>(&spaces);
        themeGroups = std::make_unique<V1::QmlGroupObjectModel>(&groups);
        filter.setSourceModel(themeSpaces.get());
    }

    // 1 (templated) -> 2, 3, 6; 2 (templateless) -> 4 (templateless) -> 5
    // (scene recall); 3 templated; 6 templateless and childless.
    void makeTree()
    {
        addSpace(1, NoId, {2, 3, 6}, true);
        addSpace(2, 1, {4}, false);
        addSpace(3, 1, {}, true);
        addSpace(4, 2, {5}, false);
        addSpace(5, 4, {}, true);
        addSpace(6, 1, {}, false);
        makeThemeModels();
    }

    // Members are destroyed in reverse order: the filter goes before the wrappers it reads, and
    // the wrappers before the runtime models they point to. Keep this order when adding a member.
    SpaceObjectModel spaces;
    GroupObjectModel groups;
    std::unique_ptr<V1::QmlSpaceObjectModel> themeSpaces;
    std::unique_ptr<V1::QmlGroupObjectModel> themeGroups;
    QmlSpaceSortFilterModel filter;
};

TEST_F(SpaceLists, ANewSpaceFilterIsEmpty)
{
    makeTree();
    // The largest 32-bit id means that no parent is chosen; the six spaces of the tree are then
    // all left out.
    EXPECT_EQ(filter.parentSpaceId(), 0xFFFFFFFFu);
    EXPECT_EQ(filter.count(), 0);
}

TEST_F(SpaceLists, TheParentAndItsDescendantsOrOnlyItsChildren)
{
    makeTree();
    // The tester checks the row signals on every later change and aborts on the first broken one,
    // so it is attached before any setting is made.
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter.setIncludeParent(true);
    filter.setParentSpaceId(1);
    // Role 257 gives the id. Descendants are included without being asked for, and the
    // templateless spaces 2, 4 and 6 are listed too in the starting mode.
    EXPECT_EQ(column(filter, 257), std::vector<uint>({1, 2, 3, 4, 5, 6}));
    filter.setIncludeAllDescendants(false);
    EXPECT_EQ(column(filter, 257), std::vector<uint>({1, 2, 3, 6}));
    filter.setIncludeParent(false);
    EXPECT_EQ(column(filter, 257), std::vector<uint>({2, 3, 6}));
    filter.setParentSpaceId(2);
    // With descendants off the list stops one level down: 4 is a child of 2, while 5 is a child of
    // 4 and stays out.
    EXPECT_EQ(column(filter, 257), std::vector<uint>({4}));
}

TEST_F(SpaceLists, TemplatelessSpacesFollowTheMode)
{
    makeTree();
    filter.setParentSpaceId(1);
    using Mode = QmlSpaceSortFilterModel::TemplatelessPageFilter;
    filter.setTemplatelessPageFilterMode(Mode::ShowTemplatelessParentsOfChildrenWithTemplatePage);
    // 2 has a templated grandchild; 4 a templated child; 6 nothing.
    EXPECT_EQ(column(filter, 257), std::vector<uint>({2, 3, 4, 5}));
    filter.setTemplatelessPageFilterMode(Mode::HideTemplatelessSpaces);
    // Hiding a space does not hide what lies below it: 5 stays although its parents 4 and 2 are
    // both gone.
    EXPECT_EQ(column(filter, 257), std::vector<uint>({3, 5}));
    filter.setTemplatelessPageFilterMode(Mode::ShowTemplatelessParentsOfChildrenWithTemplatePage);
    // The spy is made after the mode changes, so it counts only what the id set causes.
    QSignalSpy changes(&filter, &QmlSpaceSortFilterModel::modelChanged);
    // Space 6 has no template and no children, so the mode alone drops it; naming it here as a
    // space whose groups have a template page brings it back.
    filter.setSpaceIdsWithGroupTemplatePage({6});
    EXPECT_EQ(column(filter, 257), std::vector<uint>({2, 3, 4, 5, 6}));
    const int afterFirst = changes.count();
    EXPECT_GE(afterFirst, 1);
    // Setting an equal set again must stay silent, or themes would refresh for nothing.
    filter.setSpaceIdsWithGroupTemplatePage({6});
    EXPECT_EQ(changes.count(), afterFirst);
}

TEST_F(SpaceLists, SortNumbersOrderTheSpacesAndTiesKeepTheSourceOrder)
{
    addSpace(1, NoId, {2, 3, 4, 5}, true, 1);
    addSpace(2, 1, {}, true, 9);
    addSpace(3, 1, {}, true, 5);
    addSpace(4, 1, {}, true, 5);
    addSpace(5, 1, {}, true, 2);
    makeThemeModels();
    filter.setParentSpaceId(1);
    // The sort numbers are 9, 5, 5 and 2 for spaces 2 to 5, so 5 leads and 2 ends. Spaces 3 and 4
    // tie at 5 and stay in the order they were added.
    EXPECT_EQ(column(filter, 257), std::vector<uint>({5, 3, 4, 2}));
}

// A damaged tree whose spaces name each other as children still ends.
TEST_F(SpaceLists, ALoopInTheTreeEnds)
{
    addSpace(1, NoId, {2}, true);
    addSpace(2, 1, {3}, false);
    // Space 3 names its own ancestors 2 and 1 as children, so a search for templates below 2 comes
    // back to 2. It finds the templated 1 below 3, which keeps both 3 and 2 in the list; 1 itself
    // is the parent and is not included.
    addSpace(3, 2, {2, 1}, false);
    makeThemeModels();
    filter.setParentSpaceId(1);
    filter.setTemplatelessPageFilterMode(QmlSpaceSortFilterModel::ShowTemplatelessParentsOfChildrenWithTemplatePage);
    EXPECT_EQ(column(filter, 257), std::vector<uint>({2, 3}));
}

TEST_F(SpaceLists, OverAnotherModelEveryRowIsRejected)
{
    // A plain string list has none of the ids the filters look for, so its two rows must be
    // dropped rather than misread as spaces or groups.
    QStringListModel other({"1", "2"});
    filter.setSourceModel(&other);
    filter.setParentSpaceId(1);
    EXPECT_EQ(filter.count(), 0);
    V1::QmlGroupSortFilterModel groupFilter(&other, 1);
    EXPECT_EQ(groupFilter.count(), 0);
}

TEST_F(SpaceLists, GroupsOfASpaceByUserNumber)
{
    makeTree();
    // Group 11 has user number 2 and is added before group 10 with number 1, so 10 coming first
    // shows that the order of adding does not count.
    addGroup(11, 1, 2);
    addGroup(10, 1, 1);
    addGroup(12, 1, 3, false);
    addGroup(20, 3, 4);
    // The wrapper from makeTree was made before there were groups; a new one is made over the
    // filled model.
    themeGroups = std::make_unique<V1::QmlGroupObjectModel>(&groups);
    V1::QmlGroupSortFilterModel groupFilter(themeGroups.get(), 1);
    // Group 12 is missing for lack of a template, and group 20 because it belongs to space 3.
    EXPECT_EQ(column(groupFilter, 257), std::vector<uint>({10, 11}));
    groupFilter.setTemplatelessPagesVisible(true);
    EXPECT_EQ(column(groupFilter, 257), std::vector<uint>({10, 11, 12}));
    // A filter that was never given a space lists no groups, even over a filled model.
    V1::QmlGroupSortFilterModel none;
    none.setSourceModel(themeGroups.get());
    EXPECT_EQ(none.count(), 0);
}

// The spaces whose events the schedule shows, marked over the theme's space
// list by their ids.
TEST_F(SpaceLists, VisibleSpacesAreMarkedByTheirIds)
{
    makeTree();
    V1::QmlObjectVisibilityModel visibility;
    visibility.setSourceModel(themeSpaces.get());
    // The marking model has to be told which role carries the id before it can match rows to the
    // set.
    visibility.setObjectIdRole(themeSpaces->objectIdRole());
    // Size 8 makes room for the ids 0 to 7. Bit 7 is set although there is no space 7: it must
    // neither add a row nor disturb the others.
    Pellin::Bitvector visible(8);
    visible.set(2);
    visible.set(5);
    visible.set(7);
    visibility.setVisibleObjects(V1::idSetToVariant(visible));
    std::vector<std::pair<uint, bool>> marks;
    for (int row = 0; row < visibility.rowCount(); ++row)
        marks.emplace_back(visibility.index(row, 0).data(257).toUInt(), visibility.index(row, 0).data(356).toBool());
    EXPECT_EQ(marks, (std::vector<std::pair<uint, bool>>{
                         {1, false}, {2, true}, {3, false}, {4, false}, {5, true}, {6, false}}));
    EXPECT_EQ(visibility.roleNames().value(356), "isVisible");
}

// Adds groups to the small tree and leaves the filter listing spaces 1 and 2, so each test starts
// from the same two space rows and attaches its own list.
class SpaceGroupList : public SpaceLists
{
protected:
    // Spaces 1 (templated) and 2 (templateless, no groups), groups 11 and
    // 10 of space 1 with user numbers 2 and 1, and two groups of space 5,
    // which the space filter never lists.
    void SetUp() override
    {
        addSpace(1, NoId, {2}, true);
        addSpace(2, 1, {}, false);
        addSpace(5, NoId, {}, true);
        addGroup(11, 1, 2);
        addGroup(10, 1, 1);
        addGroup(50, 5, 3);
        addGroup(51, 5, 4);
        makeThemeModels();
        filter.setParentSpaceId(1);
        filter.setIncludeParent(true);
    }

    // Pairs each id with the kind of its row, since an id alone does not tell a space from a
    // group.
    std::vector<std::pair<uint, bool>> rows(const QmlSpaceGroupModel& model)
    {
        std::vector<std::pair<uint, bool>> result;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            result.emplace_back(index.data(QmlSpaceGroupModel::IdRole).toUInt(),
                                index.data(QmlSpaceGroupModel::IsSpaceRole).toBool());
        }
        return result;
    }

    using Rows = std::vector<std::pair<uint, bool>>;
};

// Another parent space removes the filter's rows in as many pieces as the
// sort order scatters them: the list over it is built once for the change,
// with the rows of the new parent, not once per piece.
TEST_F(SpaceLists, ANewParentRebuildsTheSpaceAndGroupListOnce)
{
    // 1 -> 2, 3, 4, 5 and 2 -> 6, 7, sorted so that 2's subtree lies
    // scattered between the others.
    addSpace(1, NoId, {2, 3, 4, 5}, true, 1);
    // Sorted, the filter shows 1, 2, 6, 3, 7, 4, 5. Going to parent 2 keeps 2, 6 and 7 and so
    // removes three separate runs: 1, then 3, then 4 and 5. Rebuilding per run would give three
    // resets where one is expected.
    addSpace(2, 1, {6, 7}, true, 2);
    addSpace(6, 2, {}, true, 3);
    addSpace(3, 1, {}, true, 4);
    addSpace(7, 2, {}, true, 5);
    addSpace(4, 1, {}, true, 6);
    addSpace(5, 1, {}, true, 7);
    addGroup(70, 7, 1);
    addGroup(30, 3, 2);
    makeThemeModels();
    filter.setIncludeParent(true);
    filter.setParentSpaceId(1);
    QmlSpaceGroupModel list;
    list.setSpaceSortFilterModel(&filter);
    list.setGroupProxyModel(themeGroups.get());
    ASSERT_EQ(column(list, QmlSpaceGroupModel::IdRole), std::vector<uint>({1, 2, 6, 3, 30, 7, 70, 4, 5}));

    // Made after the first fill, so the resets of attaching the two models are not counted.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    filter.setParentSpaceId(2);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(column(list, QmlSpaceGroupModel::IdRole), std::vector<uint>({2, 6, 7, 70}));
    filter.setParentSpaceId(1);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(column(list, QmlSpaceGroupModel::IdRole), std::vector<uint>({1, 2, 6, 3, 30, 7, 70, 4, 5}));
    // A new filtering that changes no row builds nothing.
    filter.setTemplatelessPageFilterMode(QmlSpaceSortFilterModel::HideTemplatelessSpaces);
    // All seven spaces are templated, so hiding the templateless ones removes none and the count
    // stays at 2.
    EXPECT_EQ(resets.count(), 2);
}

TEST_F(SpaceGroupList, WithoutBothModelsThereAreNoRows)
{
    QmlSpaceGroupModel list;
    list.setSpaceSortFilterModel(&filter);
    // The filter does have rows here, but the list waits for the group model as well.
    EXPECT_EQ(list.count(), 0);
    QmlSpaceGroupModel groupsOnly;
    groupsOnly.setGroupProxyModel(themeGroups.get());
    EXPECT_EQ(groupsOnly.count(), 0);
}

TEST_F(SpaceGroupList, EachSpaceIsFollowedByItsGroups)
{
    QmlSpaceGroupModel list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changes(&list, &QmlSpaceGroupModel::modelChanged);
    list.setSpaceSortFilterModel(&filter);
    list.setGroupProxyModel(themeGroups.get());
    // Space 2 is in the filter, yet the list leaves it out: it has neither a template nor groups.
    EXPECT_EQ(rows(list), Rows({{1, true}, {10, false}, {11, false}}));
    EXPECT_GE(changes.count(), 3);
    list.setTemplatelessPagesVisible(true);
    EXPECT_EQ(rows(list), Rows({{1, true}, {10, false}, {11, false}, {2, true}}));
    list.setGroupsVisible(false);
    EXPECT_EQ(rows(list), Rows({{1, true}, {2, true}}));
}

TEST_F(SpaceGroupList, WithoutTheParentItsGroupsLead)
{
    QmlSpaceGroupModel list;
    list.setSpaceSortFilterModel(&filter);
    list.setGroupProxyModel(themeGroups.get());
    list.setRootSpaceId(1);
    // This is the list's own setting; the filter still includes space 1. The list drops that row
    // but keeps its groups, which then stand at the top without a heading.
    list.setIncludeParent(false);
    EXPECT_EQ(rows(list), Rows({{10, false}, {11, false}}));
}

TEST_F(SpaceGroupList, AnEmptySpaceFilterListsTheRootSpacesGroups)
{
    QmlSpaceGroupModel list;
    // Without a parent the filter is empty, and the list falls back to the groups of its root
    // space. No root is set at first, so it starts with no rows; root 5 brings in 50 and 51.
    filter.setParentSpaceId(0xFFFFFFFFu);
    list.setSpaceSortFilterModel(&filter);
    list.setGroupProxyModel(themeGroups.get());
    EXPECT_EQ(list.count(), 0);
    list.setRootSpaceId(5);
    EXPECT_EQ(rows(list), Rows({{50, false}, {51, false}}));
    list.setRootSpaceId(0xFFFFFFFFu);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(SpaceGroupList, RolesFollowTheKindOfRow)
{
    QmlSpaceGroupModel list;
    list.setSpaceSortFilterModel(&filter);
    list.setGroupProxyModel(themeGroups.get());
    ASSERT_EQ(list.count(), 3);
    const QModelIndex space = list.index(0, 0);
    const QModelIndex group = list.index(1, 0);
    EXPECT_EQ(space.data(QmlSpaceGroupModel::NameRole).toString(), "Space 1");
    EXPECT_EQ(group.data(QmlSpaceGroupModel::NameRole).toString(), "Group 10");
    EXPECT_EQ(group.data(QmlSpaceGroupModel::UserNumberRole).toUInt(), 1u);
    EXPECT_TRUE(space.data(QmlSpaceGroupModel::SceneIdsRole).isValid());
    EXPECT_FALSE(group.data(QmlSpaceGroupModel::SceneIdsRole).isValid());
    EXPECT_FALSE(group.data(QmlSpaceGroupModel::SortNumberRole).isValid());
    EXPECT_FALSE(group.data(QmlSpaceGroupModel::IsSpaceRole).toBool());
    // An invalid value would also read as false, so the type is checked too: a group row must give
    // a real bool.
    EXPECT_EQ(group.data(QmlSpaceGroupModel::IsSpaceRole).metaType(), QMetaType::fromType<bool>());
    // Themes reach the roles by these names, so a changed name or number breaks them.
    EXPECT_EQ(list.roleNames().value(269), "isSpace");
    EXPECT_EQ(list.roleNames().value(262), "sceneIds");
}

// Changes of the group model alone are not followed, but the next rebuild
// sees the group model as it is then.
TEST_F(SpaceGroupList, TheNextRebuildSeesTheGroupModelAsItIs)
{
    QmlSpaceGroupModel list;
    list.setSpaceSortFilterModel(&filter);
    list.setGroupProxyModel(themeGroups.get());
    ASSERT_EQ(list.count(), 3);
    groups.clear();
    EXPECT_EQ(list.count(), 3);
    // The row is still there, but its data is looked up in the group model on reading, and that no
    // longer has the group.
    EXPECT_FALSE(list.index(1, 0).data(QmlSpaceGroupModel::IdRole).isValid());
    // No space has the id 7; the call serves only to force a rebuild, which drops the two stale
    // group rows.
    list.setRootSpaceId(7);
    EXPECT_EQ(rows(list), Rows({{1, true}}));
}

// The list follows the space filter's changes, keeps its rows when a model
// is taken away, and never reads a model that is gone.
TEST_F(SpaceGroupList, FollowsTheSpaceFilterAndOutlivesItsModels)
{
    QmlSpaceGroupModel list;
    list.setSpaceSortFilterModel(&filter);
    list.setGroupProxyModel(themeGroups.get());
    filter.setIncludeParent(false);
    list.setTemplatelessPagesVisible(true);
    // The filter now holds only space 2, so space 1 and its groups leave the list together.
    EXPECT_EQ(rows(list), Rows({{2, true}}));
    list.setSpaceSortFilterModel(nullptr);
    EXPECT_EQ(list.count(), 1);
    list.setSpaceSortFilterModel(&filter);
    // The group model is destroyed while attached. The list must notice this, keep its row and
    // still answer for the space.
    themeGroups.reset();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.index(0, 0).data(QmlSpaceGroupModel::IdRole).toUInt(), 2u);
}

} // namespace QmlSpaceListsTestFile
