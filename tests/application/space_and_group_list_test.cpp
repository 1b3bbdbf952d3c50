// The space browser's models on a project the engine has taken up: the
// groups list answering from a space group's space, the joined list of
// spaces and their groups with one set of roles, and its selection bridge
// selecting one kind at a time.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "models/child_space_filter_model.h"
#include "models/space_filter_model.h"
#include "models/space_and_group_model.h"
#include "models/space_and_group_selection_model.h"
#include "models/space_child_sort_model.h"
#include "models/space_model.h"
#include "models/vesko_item_models_groups.h"
#include "operations/space_operations.h"
#include "plan/geometry/geometry_cache.h"

#include <QAbstractItemModelTester>
#include <QPolygonF>
#include <QRectF>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace SpaceAndGroupListTestFile {

// Fixture for the tests below. addContent builds a small tree: project space 0 holds hall and
// room, and hall holds alcove. One fixture instance is placed in each of the three inner spaces,
// hall and room each get a space group, and one further group belongs to no space. The tests
// compare model rows against the ids stored here.
class SpaceAndGroupList : public AppTest::ActivatedProject
{
protected:
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        // Every other space hangs from id 0, so the project space has to exist first. It is
        // created only when the project has none, with 0xFFFFFFFF in the parent argument instead
        // of a space id.
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0xFFFFFFFFu);
        // Creation order matters: the expected lists further down are written hall, room, alcove
        // and compared with sorted ids, so these three ids have to ascend in this order. Positions
        // are relative to the parent, which puts the alcove at (30, 30) in the plan, inside the
        // hall.
        hall = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 400, 300)), 0);
        room = TarnelOperations::createSpace(QPointF(500, 10), QPolygonF(QRectF(0, 0, 200, 200)), 0);
        alcove = TarnelOperations::createSpace(QPointF(20, 20), QPolygonF(QRectF(0, 0, 50, 50)), hall);
        // The point is given in the coordinates of the named space, so (10, 10) in the alcove
        // falls within its 50 by 50 outline, while (300, 200) in the hall is well clear of the
        // alcove.
        auto drawn = [](std::uint32_t spaceId, QPointF at) {
            auto instance = std::make_shared<FixtureInstance>();
            instance->setLocation(SpaceLocation{spaceId, at});
            // addObject fills in the id it assigns, so the value is only meaningful after the
            // call.
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureInstance::_getArrayId(), id, Archive::PointerBase(instance));
            return std::uint32_t(id);
        };
        inAlcove = drawn(alcove, QPointF(10, 10));
        inHall = drawn(hall, QPointF(300, 200));
        inRoom = drawn(room, QPointF(50, 50));
        // A negative spaceId skips setSpaceGroup and leaves an ordinary group. Zero can't play
        // that part because it is the project space's id.
        auto group = [](std::int32_t spaceId, std::uint32_t number) {
            auto made = std::make_shared<Group>();
            if (spaceId >= 0)
                made->setSpaceGroup(spaceId);
            made->setUserNumber(number);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(made));
            return std::uint32_t(id);
        };
        // The user numbers run against the space order on purpose of the sort check: the hall's
        // group has 7 and the room's has 3, so sorting by number alone would put the room's group
        // first.
        hallGroup = group(std::int32_t(hall), 7);
        roomGroup = group(std::int32_t(room), 3);
        userGroup = group(-1, 1);
        edit.commit();
    }

    // Zero is also the project space's id, so reading one of these before addContent has run would
    // name a real space instead of failing.
    std::uint32_t hall = 0;
    std::uint32_t room = 0;
    std::uint32_t alcove = 0;
    std::uint32_t inAlcove = 0;
    std::uint32_t inHall = 0;
    std::uint32_t inRoom = 0;
    std::uint32_t hallGroup = 0;
    std::uint32_t roomGroup = 0;
    std::uint32_t userGroup = 0;
};

TEST_F(SpaceAndGroupList, SpaceGroupsAnswerFromTheirSpaceAndOtherGroupsDoNot)
{
    VeskoItemModels::Groups& groups = engine->groupsModel();
    // The tester checks the model as it signals changes, and in Fatal mode a broken model contract
    // ends the whole run instead of failing one expectation.
    QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex spaceGroup = groups.index(groups.rowOfObject(hallGroup), 0);
    const QModelIndex plain = groups.index(groups.rowOfObject(userGroup), 0);
    // One level below its space, with the colours around the space and then the space's own.
    const SpaceModel& spaces = engine->spaceModel();
    const QModelIndex hallRow = spaces.index(spaces.rowOfObject(hall), 0);
    EXPECT_EQ(spaceGroup.data(VeskoItemModels::Groups::DepthRole).toUInt(),
              hallRow.data(SpaceModel::DepthRole).toUInt() + 1);
    EXPECT_EQ(spaceGroup.data(VeskoItemModels::Groups::UserNumberRole).toUInt(), 7u);
    EXPECT_EQ(spaceGroup.data(VeskoItemModels::Groups::SpaceOrderRole), hallRow.data(SpaceModel::SpaceOrderRole));
    auto colours = hallRow.data(SpaceModel::AncestorColoursRole).value<std::vector<QColor>>();
    colours.push_back(hallRow.data(SpaceModel::ColourRole).value<QColor>());
    EXPECT_EQ(spaceGroup.data(VeskoItemModels::Groups::AncestorColoursRole).value<std::vector<QColor>>(), colours);
    // Validity is tested rather than the value, because an invalid QVariant converts to 0 and
    // would look like a genuine depth of 0.
    for (const int role : {VeskoItemModels::Groups::DepthRole, VeskoItemModels::Groups::AncestorColoursRole,
                           VeskoItemModels::Groups::SpaceOrderRole})
        EXPECT_FALSE(plain.data(role).isValid()) << role;

    // A change of the space order refreshes role 262 of every row, once.
    QSignalSpy changed(&groups, &QAbstractItemModel::dataChanged);
    groups.emitOrderChanged();
    // An assertion, since the next line indexes the first signal. Argument 2 of dataChanged is the
    // role list, and an empty list there would mean that all roles changed, hence the exact
    // comparison.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{VeskoItemModels::Groups::SpaceOrderRole});
}

TEST_F(SpaceAndGroupList, EachSpaceIsFollowedByItsGroupAndTheRolesAreUniform)
{
    SpaceAndGroupModel joined(engine->spaceModel(), engine->groupsModel());
    QAbstractItemModelTester tester(&joined, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(joined.indexOfObject(Group::_getArrayId(), userGroup).isValid());
    // Id 0 does exist as a space, but under array id 45, so a lookup has to match the array as
    // well as the object id.
    EXPECT_FALSE(joined.indexOfObject(48, 0).isValid());
    const QModelIndex hallRow = joined.indexOfObject(Space::_getArrayId(), hall);
    const QModelIndex groupRow = joined.indexOfObject(Group::_getArrayId(), hallGroup);
    // Stop here if either row is missing: data read through an invalid index converts to 0 and
    // would make later comparisons misleading.
    ASSERT_TRUE(hallRow.isValid());
    ASSERT_TRUE(groupRow.isValid());
    EXPECT_EQ(hallRow.data(SpaceAndGroupModel::ArrayIdRole).toUInt(), Space::_getArrayId());
    EXPECT_EQ(groupRow.data(SpaceAndGroupModel::ArrayIdRole).toUInt(), Group::_getArrayId());
    EXPECT_EQ(hallRow.data(SpaceAndGroupModel::GroupFlagRole).toInt(), 0);
    EXPECT_EQ(groupRow.data(SpaceAndGroupModel::GroupFlagRole).toInt(), 1);
    EXPECT_EQ(groupRow.data(SpaceAndGroupModel::ObjectIdRole).toUInt(), hallGroup);
    // A space group stands at its space's place, one level below it.
    EXPECT_EQ(groupRow.data(SpaceAndGroupModel::SpaceOrderRole), hallRow.data(SpaceAndGroupModel::SpaceOrderRole));
    EXPECT_EQ(groupRow.data(SpaceAndGroupModel::DepthRole).toUInt(),
              hallRow.data(SpaceAndGroupModel::DepthRole).toUInt() + 1);
    EXPECT_EQ(joined.arrayIdOfIndex(QModelIndex()), -1);

    SpaceChildSortModel sorted;
    // Space order decides first, keeping a group beside its space. The two then tie, and the flag
    // puts the space (0) ahead of its group (1). The user number only separates rows equal in
    // both.
    sorted.setFirstSortRole(SpaceAndGroupModel::SpaceOrderRole);
    sorted.setSecondSortRole(SpaceAndGroupModel::GroupFlagRole);
    sorted.setThirdSortRole(SpaceAndGroupModel::UserNumberRole);
    sorted.setSourceModel(&joined);
    sorted.sort(0);
    std::vector<std::pair<unsigned, std::uint32_t>> order;
    for (int row = 0; row < sorted.rowCount(); ++row) {
        const QModelIndex index = sorted.index(row, 0);
        order.emplace_back(index.data(SpaceAndGroupModel::ArrayIdRole).toUInt(),
                           index.data(SpaceAndGroupModel::ObjectIdRole).toUInt());
    }
    // 45 is the array id of spaces and 5 that of groups. The hall's group comes before the alcove
    // because it shares the hall's order, while the alcove has a later one. The project space has
    // no group, and userGroup is absent.
    const std::vector<std::pair<unsigned, std::uint32_t>> expected{
        {45u, 0}, {45u, hall}, {5u, hallGroup}, {45u, alcove}, {45u, room}, {5u, roomGroup}};
    EXPECT_EQ(order, expected);
}

TEST_F(SpaceAndGroupList, ABatchSelectsTheKindAddedLastAndAnEmptyOneClearsBoth)
{
    SpaceAndGroupModel joined(engine->spaceModel(), engine->groupsModel());
    VeskoSelectionManager& selection = engine->services().selectionManager();
    // Declared after the joined model it points to, so it is destroyed first.
    SpaceAndGroupSelectionModel bridge(selection, &joined);
    const QModelIndex hallRow = joined.indexOfObject(Space::_getArrayId(), hall);
    const QModelIndex roomRow = joined.indexOfObject(Space::_getArrayId(), room);
    const QModelIndex groupRow = joined.indexOfObject(Group::_getArrayId(), hallGroup);

    QItemSelection rows;
    rows.select(hallRow, hallRow);
    rows.select(roomRow, roomRow);
    // The group range goes in last, after two space ranges, and that position decides which kind
    // survives.
    rows.select(groupRow, groupRow);
    bridge.select(rows, QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(selection.isSelected(Group::_getArrayId(), hallGroup));
    EXPECT_FALSE(selection.isSelected(Space::_getArrayId(), Pellin::NoId));

    // The hall's group is still selected at this point, so the empty batch has something to clear
    // even though it names no kind itself.
    bridge.select(QItemSelection(), QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(selection.isSelected(Group::_getArrayId(), Pellin::NoId));
    EXPECT_FALSE(selection.isSelected(Space::_getArrayId(), Pellin::NoId));
}

// Returns the ids in ascending order, so comparisons ignore row order. Expected lists must
// therefore be ascending too.
std::vector<std::uint32_t> idsOf(const QAbstractItemModel& model)
{
    std::vector<std::uint32_t> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.push_back(model.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Builds a set, so the order of the ids is lost: {inRoom, inHall} equals {inHall, inRoom}, which
// the repeat check in the next test relies on.
Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids)
{
    Pellin::Bitvector set(4000);
    for (const std::uint32_t id : ids)
        set.set(id);
    return set;
}

// The space choices: the spaces holding every object given, or any point
// given plus a named space; the same set again does not filter again.
TEST_F(SpaceAndGroupList, TheSpaceFilterKeepsTheSpacesHoldingWhatItIsGiven)
{
    SpaceFilterModel filter(engine->geometryCache());
    filter.setSourceModel(&engine->spaceModel());
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // With no input the filter shows nothing, rather than treating every space as a match.
    EXPECT_EQ(filter.rowCount(), 0);
    filter.setFixtureInstances(bits({inAlcove}));
    EXPECT_EQ(idsOf(filter), (std::vector<std::uint32_t>{0, hall, alcove}));
    // Each added object narrows the result: the alcove holds inAlcove but not inHall, so it drops
    // out. With inHall and inRoom, only the project space holds both.
    filter.setFixtureInstances(bits({inAlcove, inHall}));
    EXPECT_EQ(idsOf(filter), (std::vector<std::uint32_t>{0, hall}));
    filter.setFixtureInstances(bits({inHall, inRoom}));
    EXPECT_EQ(idsOf(filter), (std::vector<std::uint32_t>{0}));

    // The spies are attached after the earlier calls, so they count only what the repeated set
    // causes.
    QSignalSpy reset(&filter, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&filter, &QAbstractItemModel::rowsRemoved);
    filter.setFixtureInstances(bits({inRoom, inHall}));
    EXPECT_EQ(reset.size() + removed.size(), 0);

    // A point in the alcove (in plan coordinates) and the room named.
    const QPointF alcovePoint = engine->geometryCache().transform(alcove).map(QPointF(5, 5));
    // Points widen the result where objects narrow it. The first, (35, 35) in the plan, brings in
    // the project space, hall and alcove; the second lies outside every space and removes nothing.
    // The room appears only because it is named.
    filter.setPoints({alcovePoint, QPointF(-500, -500)}, std::int32_t(room));
    EXPECT_EQ(idsOf(filter), (std::vector<std::uint32_t>{0, hall, room, alcove}));
    // No points and -1 for the named space bring back the empty state.
    filter.setPoints({}, -1);
    EXPECT_EQ(filter.rowCount(), 0);
}

TEST_F(SpaceAndGroupList, TheChildSpaceFilterKeepsTheChosenSpaceAndWhatLiesWithin)
{
    ChildSpaceFilterModel filter(&engine->spaceModel());
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(filter.rowCount(), 0);
    // Zero is a real choice here, the project space, and differs from the unset state above, which
    // shows no rows. All other spaces lie within it, so nothing is filtered out.
    filter.setParentSpace(0);
    EXPECT_EQ(filter.rowCount(), engine->spaceModel().rowCount());
    // Tree order: the project space first.
    EXPECT_EQ(filter.index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt(), 0u);
    // The room is the hall's sibling and goes, as does the project space above it. The alcove has
    // no children, so choosing it leaves just its own row.
    filter.setParentSpace(std::int32_t(hall));
    EXPECT_EQ(idsOf(filter), (std::vector<std::uint32_t>{hall, alcove}));
    filter.setParentSpace(std::int32_t(alcove));
    EXPECT_EQ(idsOf(filter), (std::vector<std::uint32_t>{alcove}));
}

} // namespace SpaceAndGroupListTestFile
