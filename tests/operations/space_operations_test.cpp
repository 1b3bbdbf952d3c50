#include "operations/space_operations.h"
#include "operations_project.h"

#include "model/core/pixel_matrix.h"
#include "model/interfaces/interaction_properties.h"
#include "interactions/interaction_property_library.h"
#include "model/core/space.h"
#include "model/programming/database_group_context.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/timeline_el.h"

#include <QPolygonF>

namespace SpaceOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

constexpr std::uint32_t None = 0xFFFFFFFFu;

class SpaceTree : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // top -> a -> a1, top -> b
        top = space({0, 0}, None);
        a = space({10, 10}, top);
        b = space({500, 10}, top);
        a1 = space({5, 5}, a);
    }

    std::uint32_t space(const QPointF& position, std::uint32_t parent)
    {
        std::uint32_t id = 0;
        edit([&] { id = createSpace(position, QPolygonF(QRectF(0, 0, 100, 100)), parent); });
        return id;
    }

    static Pellin::Bitvector spaces(std::initializer_list<std::uint32_t> ids)
    {
        Pellin::Bitvector set(Archive::getArrayCapacity(45));
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    std::uint32_t top = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t a1 = 0;
};

TEST_F(SpaceTree, CommonSpaceCases)
{
    struct Case
    {
        const char* name;
        Pellin::Bitvector set;
        std::uint32_t common;
    };
    const std::vector<Case> cases = {
        {"empty", spaces({}), None},
        {"one, existing", spaces({a1}), a1},
        {"one, missing", spaces({29}), 29},
        {"space and child", spaces({a, a1}), a},
        {"siblings", spaces({a, b}), top},
        {"different branches", spaces({a1, b}), top},
        {"with the top", spaces({top, a1}), top},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commonSpace(c.set), c.common) << c.name;
}

TEST_F(SpaceTree, WithinCases)
{
    EXPECT_TRUE(isSpaceWithin(a, a, false));
    EXPECT_FALSE(isSpaceWithin(a, a, true));
    EXPECT_TRUE(isSpaceWithin(top, a1, false));
    EXPECT_TRUE(isSpaceWithin(top, a1, true));
    EXPECT_TRUE(isSpaceWithin(a, a1, true));
    EXPECT_FALSE(isSpaceWithin(a1, a, false));
    EXPECT_FALSE(isSpaceWithin(b, a1, false));
    EXPECT_FALSE(isSpaceWithin(top, top, true));
}

TEST_F(SpaceTree, AncestorsOfASet)
{
    EXPECT_EQ(withAncestorSpaces(a1), spaces({a1, a, top}));
    EXPECT_EQ(withAncestorSpaces(spaces({a1, b})), spaces({a1, a, top, b}));
    EXPECT_EQ(withAncestorSpaces(spaces({})), spaces({}));
}

TEST_F(SpaceTree, NewSpaceSharesOneIdWithItsMatrixAndSampler)
{
    const auto created = committed<Space>(a1);
    const std::uint32_t shared = created->getFixtureSampler();
    ASSERT_NE(shared, None);
    EXPECT_TRUE(committed<PixelMatrix>(shared));
    EXPECT_TRUE(committed<FixtureSampler>(shared));
    const UsageRecords::ObjectRef owner = UsageTracker::getFixtureSamplerOwner(shared);
    EXPECT_EQ(owner.arrayId, 45u);
    EXPECT_EQ(owner.objectId, a1);
    EXPECT_EQ(created->getOutline().size(), 5u);
    EXPECT_EQ(created->getLocation(), (SpaceLocation{a, {5, 5}}));
    // A timeline row naming the space plays on that matrix.
    TimelineEl element;
    element.linkedRows.insert(FixOrGroupKey::make(22, a1));
    EXPECT_EQ(element.rowPixelMatrixId(DatabaseGroupContext()), static_cast<std::int32_t>(shared));
}

TEST_F(SpaceTree, RelocatingTwiceRestoresLocationsAndMembership)
{
    const SavedObjects before = savedObjects();
    const Pellin::Bitvector childrenOfA = UsageTracker::getSubSpaces(a, UsageTracker::SubSpaceMode::Children);
    std::vector<SpaceRelocation> records = {{a1, SpaceLocation{b, {7, 8}}}};
    edit([&] { relocateSpaces(records); });
    EXPECT_EQ(committed<Space>(a1)->getLocation(), (SpaceLocation{b, {7, 8}}));
    EXPECT_TRUE(UsageTracker::getSubSpaces(b, UsageTracker::SubSpaceMode::Children).test(a1));
    EXPECT_FALSE(UsageTracker::getSubSpaces(a, UsageTracker::SubSpaceMode::Children).test(a1));
    EXPECT_EQ(records.front().location, (SpaceLocation{a, {5, 5}}));
    edit([&] { relocateSpaces(records); });
    EXPECT_TRUE(changesSince(before).empty());
    EXPECT_EQ(UsageTracker::getSubSpaces(a, UsageTracker::SubSpaceMode::Children), childrenOfA);
    EXPECT_TRUE(UsageTracker::getSubSpaces(b, UsageTracker::SubSpaceMode::Children).none());
}

TEST_F(SpaceTree, PositionSwapsTwiceRestore)
{
    const SavedObjects before = savedObjects();
    PositionMap positions = {{a, {40, 41}}, {b, {42, 43}}};
    edit([&] { swapSpacePositions(positions); });
    EXPECT_EQ(committed<Space>(a)->getLocation(), (SpaceLocation{top, {40, 41}}));
    EXPECT_EQ(positions[a], QPointF(10, 10));
    edit([&] { swapSpacePositions(positions); });
    EXPECT_TRUE(changesSince(before).empty());
}

TEST_F(SpaceTree, DeletingAndUndoingThroughTheTransaction)
{
    const SavedObjects before = savedObjects();
    const std::uint32_t shared = committed<Space>(a1)->getFixtureSampler();
    Archive::EditUndoData undo;
    TimelineBuilder::Operations operations;
    edit([&] {
        deleteSpaces(spaces({a1}), operations);
        undo = Archive::getEditUndoData();
    });
    EXPECT_FALSE(committed<Space>(a1));
    EXPECT_FALSE(committed<PixelMatrix>(shared));
    EXPECT_FALSE(committed<FixtureSampler>(shared));
    EXPECT_FALSE(UsageTracker::getSubSpaces(a, UsageTracker::SubSpaceMode::Children).test(a1));
    edit([&] { Archive::undoEdit(undo); });
    EXPECT_TRUE(changesSince(before).empty());
    EXPECT_TRUE(UsageTracker::getSubSpaces(a, UsageTracker::SubSpaceMode::Children).test(a1));
}

TEST_F(SpaceTree, SpacesOfferAndWithdrawTheirInteractionEndpoints)
{
    edit([] { add(std::make_shared<InteractionPropertyLibrary>(), InteractionPropertyLibrary::SingletonId); });
    const std::uint32_t room = space({1, 1}, top);
    const auto offered = [&](const QUuid& kind, std::uint32_t direction) {
        const auto library = Archive::findObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId);
        return library->contains(direction, InteractionPropertyKey(kind, 45, room, 0));
    };
    for (const std::uint32_t direction : {0u, 1u}) {
        EXPECT_TRUE(offered(InteractionProperties::ActiveScene, direction));
        EXPECT_TRUE(offered(InteractionProperties::IntensityMaster, direction));
    }
    TimelineBuilder::Operations operations;
    edit([&] { deleteSpace(room, operations); });
    for (const std::uint32_t direction : {0u, 1u}) {
        EXPECT_FALSE(offered(InteractionProperties::ActiveScene, direction));
        EXPECT_FALSE(offered(InteractionProperties::IntensityMaster, direction));
    }
}

TEST_F(SpaceTree, ASpaceWithoutMatrixDeletesNone)
{
    edit([&] { Archive::editObject<Space>(b)->setFixtureSampler(None); });
    const std::uint32_t matrices = Archive::getArrayObjectCount(8);
    const std::uint32_t samplers = Archive::getArrayObjectCount(49);
    TimelineBuilder::Operations operations;
    edit([&] { deleteSpace(b, operations); });
    EXPECT_EQ(Archive::getArrayObjectCount(8), matrices);
    EXPECT_EQ(Archive::getArrayObjectCount(49), samplers);
}

} // namespace SpaceOperationsTestFile
