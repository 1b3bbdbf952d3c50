// The engine's small helpers on a real project database: the space tree's
// order and depth, the device address map with patched fixtures, cached
// display names, and the default grid of fixture samplers (the usage tracker
// activated over the project).

#include "../usage_tracker/project_fixture.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "io/device_address_map.h"
#include "io/fixture_sampler_layout.h"
#include "io/scene_name_lookup.h"
#include "io/space_depth.h"
#include "io/tag_name_lookup.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "model/core/space.h"
#include "model/core/space_sort_order.h"
#include "model/core/tag.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace EngineHelpersProjectTestFile {

// Doubles as "no parent": a space stored with this parent is the top of the tree. As a space id it
// names nothing, so its depth is 0.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Static builders that each store one object under an id chosen by the test. Ids count per type:
// space 1, fixture 1 and a group may share a project without touching each other.
class HelperProject : public UsageTrackerTest::ProjectTest
{
protected:
    // The parent is stored unchecked, so a test may add a child before its parent, name a parent
    // that never exists, or close a loop. The position is in the parent's frame, and the number
    // sets the order among siblings.
    static void addSpace(std::uint32_t id, std::uint32_t parent, std::uint32_t number = 1, QPointF position = {})
    {
        auto space = std::make_shared<Space>();
        space->setLocation(SpaceLocation{parent, position});
        space->setUserNumber(number);
        add<Space>(id, space);
    }
    // A model whose elements stand on a grid of columns by rows, each with
    // the channels given at patch point 0.
    static void addModel(std::uint32_t id, int columns, int rows, std::uint16_t channels = 1)
    {
        auto model = std::make_shared<FixtureModel>();
        // Emptied first so that the geometry holds exactly one point for each element added below.
        model->getSpec().geometry.clear();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Points and elements are appended in step, row by row, so both lists share the
                // index row * columns + column. Neighbours stand 65536 units apart: column 2 of
                // row 0 lies at (131072, 0).
                model->getSpec().geometry.push_back({column * 65536, row * 65536});
                FixtureModelElement element;
                element.patchPoints.push_back(PatchPointData{0, channels});
                model->addElement(element);
            }
        }
        add<FixtureModel>(id, model);
    }
    static void addFixture(std::uint32_t id, std::uint32_t model)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(model);
        add<Fixture>(id, fixture);
    }
    // The instance is what puts a fixture on the plan. The position is in the frame of the space,
    // the angle is in degrees, and width and height are the spacing of the model's columns and
    // rows, from which the sampler grid takes its cells.
    static void place(std::uint32_t instanceId, std::uint32_t fixture, std::uint32_t space, QPointF position,
                      std::uint16_t angle, std::uint16_t width, std::uint16_t height)
    {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixture);
        instance->setLocation(SpaceLocation{space, position});
        instance->setAngle(angle);
        instance->setWidth(width);
        instance->setHeight(height);
        add<FixtureInstance>(instanceId, instance);
    }
    static void ownSampler(std::uint32_t sampler, std::uint32_t array, std::uint32_t owner)
    {
        // The owner is written inside an edit and is not checked here, which lets tests name
        // owners that do not exist.
        edit([&] { UsageTracker::setFixtureSamplerOwner(sampler, UsageTracker::ObjectRef{array, owner}); });
    }
};

Pellin::Bitvector spaceSet(std::initializer_list<std::uint32_t> ids)
{
    // Room for ids 0 to 29, so test spaces that go into a set need ids below 30.
    Pellin::Bitvector set(30);
    for (const std::uint32_t id : ids)
        set.set(id);
    return set;
}

using Order = std::map<std::uint32_t, std::uint32_t>;

TEST_F(HelperProject, SpaceOrderIsAPreOrderWalkFromTheTop)
{
    addSpace(0, NoId);
    addSpace(3, 0, 2);
    addSpace(5, 0, 1);
    addSpace(7, 3, 1);
    addSpace(9, 8, 1); // its parent is not in any set below
    // The top space is numbered 0 even when the set is empty.
    EXPECT_EQ(LxEngine::getSpaceSortOrder(spaceSet({})), (Order{{0, 0}}));
    // Siblings go by user number, not id: 5 has number 1 and comes before 3 with number 2. Space 7
    // follows its parent 3 before the walk goes on.
    EXPECT_EQ(LxEngine::getSpaceSortOrder(spaceSet({0, 3, 5, 7})), (Order{{0, 0}, {5, 1}, {3, 2}, {7, 3}}));
    // A space counts only if the walk can reach it through members of the set: 7 is dropped
    // because its parent 3 is left out, 9 because 8 is, and 12 does not exist. The numbers stay
    // dense, so 5 still gets 1.
    EXPECT_EQ(LxEngine::getSpaceSortOrder(spaceSet({5, 7, 9, 12})), (Order{{0, 0}, {5, 1}}));
}

TEST_F(HelperProject, ALoopOfParentsThroughTheTopIsNumberedOnce)
{
    // Space 0 names its own grandchild as parent: the walk still ends.
    addSpace(0, 2);
    addSpace(1, 0);
    addSpace(2, 1);
    // Under 2 the walk meets 0 again and must not renumber it, or the map would lose 0 as the
    // first entry.
    EXPECT_EQ(LxEngine::getSpaceSortOrder(spaceSet({0, 1, 2})), (Order{{0, 0}, {1, 1}, {2, 2}}));
    // Going up from 2 never meets a space without a parent, so only the bound ends the count. The
    // exact value is left open.
    EXPECT_LE(LxEngine::getSpaceDepth(2), 64u);
}

TEST_F(HelperProject, SpaceDepthCountsUpToTheTop)
{
    addSpace(0, NoId);
    addSpace(1, 0);
    addSpace(2, 1);
    // A stored cycle of parents.
    addSpace(4, 5);
    addSpace(5, 4);
    // The space itself counts, so the top has depth 1, and 2 under 1 under 0 has depth 3. Zero is
    // kept for ids that name no space, such as 17.
    EXPECT_EQ(LxEngine::getSpaceDepth(0), 1u);
    EXPECT_EQ(LxEngine::getSpaceDepth(1), 2u);
    EXPECT_EQ(LxEngine::getSpaceDepth(2), 3u);
    EXPECT_EQ(LxEngine::getSpaceDepth(NoId), 0u);
    EXPECT_EQ(LxEngine::getSpaceDepth(17), 0u);
    EXPECT_LE(LxEngine::getSpaceDepth(4), 64u);
}

// Device handles: only their identity matters to the map.
const int devices[5] = {};
const void* device(int i)
{
    // Elements of one array have distinct addresses, which is all a handle needs. The index must
    // stay within 0 to 4.
    return &devices[i];
}

TEST_F(HelperProject, DevicesOfOneKindAtOneStartShareAnEntry)
{
    DeviceAddressMap map;
    // The arguments run start, footprint, patch point, model, identity, handle, and whether the
    // handle is kept in the entry. Here four channels from 0 of model 11.
    map.addDevice(0, 4, 0, 11, std::uint32_t(1), device(0), true);
    map.addDevice(0, 4, 0, 11, QString("b"), device(1), true);
    ASSERT_EQ(map.entries().size(), 1u);
    EXPECT_EQ(map.entries()[0].devices, (std::vector<const void*>{device(0), device(1)}));
    EXPECT_EQ(map.entries()[0].identities.size(), 2u);
    // Sharing an entry means sharing the channels on purpose, so two devices on 0 to 3 are no
    // clash, and the pair still passes as a single unpatched device.
    EXPECT_FALSE(map.channels().clashes().any());
    EXPECT_TRUE(map.isUniform());
    EXPECT_TRUE(map.isSingleUnpatched());

    // Another model at the same start clashes over its channels.
    map.addDevice(0, 2, 0, 12, {}, device(2), false);
    // The entry exists and takes its channels although its device list stays empty, so an entry
    // without devices is a valid state that readers of the map must expect.
    ASSERT_EQ(map.entries().size(), 2u);
    EXPECT_TRUE(map.entries()[1].devices.empty());
    EXPECT_TRUE(map.entries()[1].identities.empty());
    // The new footprint covers channels 0 and 1, both already taken by the first entry's 0 to 3.
    // Channel 2 has one user only and stays clear.
    EXPECT_TRUE(ChannelUsageMap::isSet(map.channels().clashes(), 0));
    EXPECT_TRUE(ChannelUsageMap::isSet(map.channels().clashes(), 1));
    EXPECT_FALSE(ChannelUsageMap::isSet(map.channels().clashes(), 2));
    EXPECT_FALSE(map.isUniform());
}

TEST_F(HelperProject, OverlappingFootprintsClash)
{
    DeviceAddressMap map;
    map.addDevice(0, 10, 0, 11, {}, device(0), true);
    map.addDevice(5, 4, 0, 11, {}, device(1), true);
    // The model is the same but the starts differ, so the devices are not merged. Channels 0 to 9
    // and 5 to 8 overlap in 5 to 8, the range checked below.
    EXPECT_EQ(map.entries().size(), 2u);
    for (std::uint32_t channel = 0; channel < 12; ++channel)
        EXPECT_EQ(ChannelUsageMap::isSet(map.channels().clashes(), channel), channel >= 5 && channel <= 8) << channel;
    // A footprint past the universe is cut at 512.
    map.addDevice(510, 300, 0, 11, {}, device(2), true);
    EXPECT_TRUE(ChannelUsageMap::isSet(map.channels().used(), 511));
}

TEST_F(HelperProject, UniformityFollowsModelPatchPointFootprintAndFixture)
{
    addModel(20, 1, 1, 4);
    addFixture(1, 20);
    addFixture(2, 20);
    DeviceAddressMap unpatched;
    // Three entries at 0, 10 and 20 that differ only in their start, which does not count against
    // uniformity.
    for (int i = 0; i < 3; ++i)
        unpatched.addDevice(10 * i, 4, 0, 20, {}, device(i), true);
    EXPECT_TRUE(unpatched.isUniform());

    // Each stage works on a copy, so the earlier map keeps its state for the comparisons that
    // follow.
    DeviceAddressMap onePatched = unpatched;
    // Only the fixture id, the start and the handle are given; footprint 4, patch point 0 and
    // model 20 are looked up in the project. That is why the model and the fixture have to be
    // stored first.
    ASSERT_TRUE(onePatched.addFixture(1, 40, device(3)));
    EXPECT_EQ(onePatched.entries().back().footprint, 4u);
    EXPECT_EQ(onePatched.entries().back().patchPoint, 0u);
    EXPECT_EQ(onePatched.entries().back().model, 20u);
    EXPECT_TRUE(onePatched.isUniform());

    // Fixture 2 has the same model and footprint as fixture 1. The second fixture id alone ends
    // uniformity, while entries without a fixture go along with either.
    DeviceAddressMap twoPatched = onePatched;
    ASSERT_TRUE(twoPatched.addFixture(2, 50, device(4)));
    EXPECT_FALSE(twoPatched.isUniform());
    // Fixture 99 is not in the project, so there is no footprint to look up and the call reports
    // false.
    EXPECT_FALSE(twoPatched.addFixture(99, 60, device(4)));

    // Stacking gathers every device at one address, with the common fixture.
    EXPECT_TRUE(DeviceAddressMap::stackedAt(twoPatched, 7).entries().empty());
    // Only a uniform map can be stacked; the mixed one above gave an empty map. Here three
    // unpatched devices and one patched make four in a single entry, which takes fixture 1 from
    // the only entry that had one.
    const DeviceAddressMap stacked = DeviceAddressMap::stackedAt(onePatched, 7);
    ASSERT_EQ(stacked.entries().size(), 1u);
    EXPECT_EQ(stacked.entries()[0].start, 7u);
    EXPECT_EQ(stacked.entries()[0].devices.size(), 4u);
    EXPECT_EQ(stacked.entries()[0].fixture, 1u);
}

TEST_F(HelperProject, CountsUnpatchedAndReaddresses)
{
    addModel(20, 1, 1, 4);
    addFixture(1, 20);
    addFixture(2, 20);
    DeviceAddressMap map;
    // Two patched entries at 0 and 4, then three unpatched ones at 20, 30 and 40. The entry order
    // matters below, as new addresses are handed out by position.
    map.addFixture(1, 0, device(0));
    map.addFixture(2, 4, device(1));
    for (int i = 0; i < 3; ++i)
        map.addDevice(20 + 10 * i, 4, 0, 20, {}, device(2 + i), true);
    EXPECT_EQ(map.countUnpatched(), 3u);
    EXPECT_FALSE(map.isSingleUnpatched());

    // One address is needed for each entry. Two addresses for five entries give an empty map, not
    // a partly moved one.
    EXPECT_TRUE(DeviceAddressMap::readdressed(map, {1, 2}).entries().empty());
    // Entries 0 and 1 both go to 100. They belong to different fixtures, so they stay two entries
    // and clash on the channels they now share.
    const DeviceAddressMap moved = DeviceAddressMap::readdressed(map, {100, 100, 200, 300, 400});
    ASSERT_EQ(moved.entries().size(), 5u);
    EXPECT_EQ(moved.entries()[1].start, 100u);
    EXPECT_TRUE(ChannelUsageMap::isSet(moved.channels().clashes(), 100));
    EXPECT_FALSE(moved.isUniform()); // its trackers start afresh
}

// Counts how often a name is computed.
class CountingLookup final : public CachingNameLookup
{
public:
    int calls = 0;

protected:
    // The hook the caching base calls when it has no name for the id yet. A second lookup of 5
    // must not come here, so the counter stays at 1.
    QString computeName(std::uint32_t id) override
    {
        ++calls;
        return QString::number(id);
    }
};

TEST_F(HelperProject, NamesAreComputedOnceAndKept)
{
    CountingLookup counting;
    EXPECT_EQ(counting.lookup(5), "5");
    EXPECT_EQ(counting.lookup(5), "5");
    EXPECT_EQ(counting.calls, 1);

    auto scene = std::make_shared<Scene>();
    scene->setType(Scene::Static);
    scene->setUserNumber(4);
    scene->setUserName("Dawn");
    add<Scene>(3, scene);
    auto tag = std::make_shared<Tag>();
    tag->setUserName("Weekend");
    add<Tag>(2, tag);

    SceneNameLookup scenes;
    EXPECT_EQ(scenes.lookup(3), "Dawn");
    // The rename happens after the lookup has cached "Dawn". A lookup does not follow edits: it
    // keeps the old name for its whole life, and a new one has to be made to see "Dusk".
    edit([] { Archive::editObject<Scene>(3)->setUserName("Dusk"); });
    EXPECT_EQ(scenes.lookup(3), "Dawn");
    EXPECT_EQ(SceneNameLookup().lookup(3), "Dusk");
    EXPECT_EQ(TagNameLookup().lookup(2), "Weekend");
}

// Gives sampler tests a top space 0, model 30 with a single element and model 31 with three in a
// row. Tests therefore use other ids for their own spaces.
class SamplerLayout : public HelperProject
{
protected:
    void SetUp() override
    {
        // The base comes first, since the objects below are stored in the project it sets up.
        HelperProject::SetUp();
        addSpace(0, NoId);
        addModel(30, 1, 1);
        addModel(31, 3, 1);
    }
    // The layout of a sampler owned by the space, the tracker activated over
    // what the test added.
    static FixtureSamplerLayout layoutOfSpace(std::uint32_t space)
    {
        // Everything the layout should see is added before this call. The owner is set afterwards,
        // on the active tracker; sampler 4 is taken here, so tests use other ids for further
        // samplers.
        activate();
        ownSampler(4, ProjectArrays::Space, space);
        return FixtureSamplerLayout(4);
    }
};

TEST_F(SamplerLayout, ASpaceWithoutFixturesGets32By32OverItsOutline)
{
    auto space = std::make_shared<Space>();
    space->setLocation(SpaceLocation{0, {}});
    space->setOutline({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    add<Space>(1, space);
    const FixtureSamplerLayout layout = layoutOfSpace(1);
    EXPECT_EQ(layout.ownerId(), 1u);
    EXPECT_EQ(layout.columns(), 32);
    EXPECT_EQ(layout.rows(), 32);
    // With no fixtures to measure, the grid takes the bounds of the outline: 100 by 50 with its
    // middle at (50, 25).
    EXPECT_EQ(layout.centre(), QPointF(50, 25));
    EXPECT_EQ(layout.size(), QSizeF(100, 50));
    // An owner that is neither a group nor a space: no items, the empty grid.
    ownSampler(5, 6, 1);
    const FixtureSamplerLayout other(5);
    EXPECT_TRUE(other.items().empty());
    EXPECT_EQ(other.columns(), 32);
    // This is the value of a default constructed QSizeF, which is invalid. The column and row
    // counts are still 32, so the size has to be checked before a cell is derived from them.
    EXPECT_EQ(other.size(), QSizeF(-1, -1));
}

TEST_F(SamplerLayout, OneRotationTurnsTheGrid)
{
    addSpace(1, 0);
    for (std::uint32_t i = 0; i < 3; ++i) {
        addFixture(i + 1, 30);
        // The fixtures stand at x = 0, 100 and 200, all turned by 90 degrees, with 50 across and
        // 100 along each cell.
        place(10 + i, i + 1, 1, QPointF(100.0 * i, 0), 90, 50, 100);
    }
    const FixtureSamplerLayout layout = layoutOfSpace(1);
    EXPECT_EQ(layout.items().size(), 3u);
    EXPECT_EQ(layout.rotation(), 90);
    EXPECT_EQ(layout.cell(), QSizeF(50, 100));
    // In the turned frame the row of fixtures runs along the rows.
    EXPECT_EQ(layout.columns(), 1);
    // After the quarter turn the plan's x axis runs along the cell height: the extent of 200 at
    // 100 per cell gives three rows, 300 long in all, and one column of 50.
    EXPECT_EQ(layout.rows(), 3);
    EXPECT_EQ(layout.size(), QSizeF(50, 300));
    // The centre is turned back into the plan by sine and cosine, so it is compared with a
    // tolerance.
    EXPECT_NEAR(layout.centre().x(), 100, 1e-9);
    EXPECT_NEAR(layout.centre().y(), 0, 1e-9);
}

TEST_F(SamplerLayout, MixedRotationsGiveAnUprightGridOfSquareCells)
{
    addSpace(1, 0);
    addFixture(1, 31);
    addFixture(2, 31);
    place(10, 1, 1, QPointF(0, 0), 0, 20, 40);
    place(11, 2, 1, QPointF(500, 0), 45, 20, 40);
    const FixtureSamplerLayout layout = layoutOfSpace(1);
    // Angles 0 and 45 share no frame, so the grid stays upright, and its square cells take the
    // smaller spacing, 20 of 20 and 40.
    EXPECT_EQ(layout.rotation(), 0);
    EXPECT_EQ(layout.cell(), QSizeF(20, 20));
    // Bounds: x from -20 to 500 + 20 cos 45, y within +-20 sin 45.
    const double half = 20 * std::sqrt(0.5);
    // 20 * sqrt(0.5) is about 14.14, so the width is 534.14, rounded to 534; 534 / 20 = 26.7 gives
    // 26 + 1 = 27 columns. The height of 28.28 gives 1 + 1 = 2 rows.
    EXPECT_EQ(layout.columns(), static_cast<int>(std::floor(std::round(520 + half) / 20)) + 1);
    EXPECT_EQ(layout.rows(), static_cast<int>(std::floor(std::round(2 * half) / 20)) + 1);
    EXPECT_EQ(layout.size(), QSizeF(layout.columns() * 20.0, layout.rows() * 20.0));
}

TEST_F(SamplerLayout, CellsCoverTheExtent)
{
    addSpace(1, 0);
    addFixture(1, 30);
    addFixture(2, 30);
    place(10, 1, 1, QPointF(0, 0), 0, 30, 30);
    place(11, 2, 1, QPointF(1000, 0), 0, 30, 30);
    const FixtureSamplerLayout layout = layoutOfSpace(1);
    // 1000 / 30 = 33.3 gives 33 + 1 = 34 columns, and 34 * 30 = 1020 reaches past the last
    // fixture. Without the extra column, 990 would fall short of it.
    EXPECT_EQ(layout.columns(), 34);
    EXPECT_EQ(layout.size().width(), 1020);
    EXPECT_EQ(layout.rows(), 1);
}

TEST_F(SamplerLayout, FixturesAtOneSpotWithoutSpacingGetACellOfOneUnit)
{
    addSpace(1, 0);
    addFixture(1, 31);
    addFixture(2, 31);
    place(10, 1, 1, QPointF(7, 7), 0, 0, 0);
    place(11, 2, 1, QPointF(7, 7), 0, 0, 0);
    const FixtureSamplerLayout layout = layoutOfSpace(1);
    // With no spacing, all six elements lie at (7, 7) and offer no cell size. One unit stands in,
    // as a cell of zero could not divide the extent.
    EXPECT_EQ(layout.cell(), QSizeF(1, 1));
    EXPECT_EQ(layout.columns(), 1);
    EXPECT_EQ(layout.rows(), 1);
    EXPECT_EQ(layout.centre(), QPointF(7, 7));
}

TEST_F(SamplerLayout, DamagedOwnersAndLoopsOfSpacesAreBounded)
{
    // Two spaces that name each other as parent, each with a fixture.
    addSpace(5, 6, 1, QPointF(10, 0));
    addSpace(6, 5, 1, QPointF(0, 10));
    addFixture(1, 30);
    addFixture(2, 30);
    place(10, 1, 5, QPointF(0, 0), 0, 10, 10);
    place(11, 2, 6, QPointF(0, 0), 0, 10, 10);
    activate();
    ownSampler(4, ProjectArrays::Space, 5);
    const FixtureSamplerLayout looped(4);
    // Two fixtures are placed, so a third item would mean that the loop 5, 6, 5 had been walked
    // again.
    EXPECT_LE(looped.items().size(), 2u);
    // Owners that name no object, far out in the id range.
    for (const std::uint32_t owner : {0xFFFFFFF0u, 0xFFFFFFFEu}) {
        ownSampler(7, ProjectArrays::Space, owner);
        const FixtureSamplerLayout space(7);
        EXPECT_TRUE(space.items().empty());
        // An owner that does not exist ends like one without fixtures or outline: no items and the
        // 32 by 32 default.
        EXPECT_EQ(space.columns(), 32);
        ownSampler(8, ProjectArrays::Group, owner);
        EXPECT_TRUE(FixtureSamplerLayout(8).items().empty());
    }
}

TEST_F(SamplerLayout, SubSpacesShiftTheirFixtures)
{
    addSpace(1, 0, 1, QPointF(1000, 1000));
    addSpace(2, 1, 1, QPointF(200, 100));
    addSpace(3, 2, 1, QPointF(1, 2));
    addFixture(1, 30);
    addFixture(2, 30);
    addFixture(3, 30);
    place(10, 1, 1, QPointF(10, 10), 0, 10, 10);
    place(11, 2, 2, QPointF(5, 5), 0, 10, 10);
    place(12, 3, 3, QPointF(0, 0), 0, 10, 10);
    const FixtureSamplerLayout layout = layoutOfSpace(1);
    std::map<std::uint32_t, QPointF> positions;
    for (const FixtureSamplerLayout::Item& item : layout.items())
        positions[item.fixtureId] = item.position;
    // Positions are relative to the owning space, so its own (1000, 1000) does not appear. Fixture
    // 2 is at 200 + 5, 100 + 5; fixture 3 adds the offsets of spaces 2 and 3, 200 + 1 and 100 + 2.
    EXPECT_EQ(positions, (std::map<std::uint32_t, QPointF>{{1, {10, 10}}, {2, {205, 105}}, {3, {201, 102}}}));

    // A group's fixtures stand where they are on the plan.
    auto group = std::make_shared<Group>();
    group->insertKey(FixOrGroupKey::makeFixture(2));
    group->insertKey(FixOrGroupKey::makeFixture(3));
    add<Group>(40, group);
    ownSampler(5, ProjectArrays::Group, 40);
    const FixtureSamplerLayout grouped(5);
    ASSERT_EQ(grouped.items().size(), 2u);
    // A group has no frame of its own, so the offset of space 1 counts as well: 1000 + 200 + 5 and
    // 1000 + 100 + 5.
    EXPECT_EQ(grouped.items()[0].position, QPointF(1205, 1105));
    EXPECT_EQ(grouped.items()[1].position, QPointF(1201, 1102));
}

} // namespace EngineHelpersProjectTestFile
