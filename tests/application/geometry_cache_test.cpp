// The plan's geometry cache in a project activated by the real engine, its
// space edits reaching the engine's cache as in the running program: the
// transforms down the space tree, what a moved or removed space drops, the
// mappings between spaces and the plan, which spaces hold a set of points,
// and where objects moved into another space land.

#include "application/fixture_commands_project.h"
#include "model/stations/touch_station.h"
#include "operations/space_operations.h"
#include "plan/geometry/geometry_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace GeometryCacheTestFile {

// Used as a space id, this means plan coordinates themselves. The project space, id 0, has the
// identity transform, so a point has the same numbers in both, yet the two ids stay distinct in a
// SpaceLocation.
constexpr std::uint32_t Plan = 0xFFFFFFFFu;
const FixtureModelKey LampKey(24, 1, 1);

// On the plan: the hall at (100, 50) 400 x 300 and the room at (600, 50)
// 300 x 300 in the project space; in the hall two overlapping siblings, left
// (110..310, 60..260) and right (210..410, 60..260); inside left the inner
// space (130..180, 80..130); under the room a stray space that lies outside
// the room's outline (50..90, 50..90).
class GeometryCacheTest : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        // Locations are in the parent's coordinates, so plan origins are sums: inner lies at 100 +
        // 10 + 20 = 130 across and 50 + 10 + 20 = 80 down, stray at 600 - 550 = 50 across. Left
        // has to be created before inner, which takes its id as the parent.
        edit([&] {
            left = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 200, 200)), hall);
            right = TarnelOperations::createSpace(QPointF(110, 10), QPolygonF(QRectF(0, 0, 200, 200)), hall);
            inner = TarnelOperations::createSpace(QPointF(20, 20), QPolygonF(QRectF(0, 0, 50, 50)), left);
            stray = TarnelOperations::createSpace(QPointF(-550, 0), QPolygonF(QRectF(0, 0, 40, 40)), room);
        });
    }

    GeometryCache& cache() { return engine->geometryCache(); }

    std::set<std::uint32_t> ids(const Pellin::Bitvector& bits) const
    {
        std::set<std::uint32_t> result;
        for (auto id = bits.find_first(); id != Pellin::Bitvector::npos; id = bits.find_next(id))
            result.insert(std::uint32_t(id));
        return result;
    }
    // Bit n stands for id n, so size has to be larger than the largest id in the list.
    static Pellin::Bitvector bitsOf(std::initializer_list<std::uint32_t> list, std::size_t size)
    {
        Pellin::Bitvector bits(size);
        for (const std::uint32_t id : list)
            bits.set(id);
        return bits;
    }
    // Asks with find(), which reports a missing transform as null, where transform() would compute
    // it and hide that it had been dropped.
    std::set<std::uint32_t> cached() const
    {
        std::set<std::uint32_t> result;
        for (const std::uint32_t id : {0u, hall, room, left, right, inner, stray})
            if (engine->geometryCache().find(id))
                result.insert(id);
        return result;
    }
    // Asking for a transform puts it into the cache. Without this, a space missing afterwards
    // could simply never have been cached.
    void fillAll()
    {
        for (const std::uint32_t id : {0u, hall, room, left, right, inner, stray})
            cache().transform(id);
    }
    void moveSpace(std::uint32_t id, QPointF to)
    {
        edit([&] {
            auto space = Archive::editObject<Space>(id);
            space->setLocation(SpaceLocation{space->getLocation().spaceId, to});
        });
    }

    std::uint32_t left = 0, right = 0, inner = 0, stray = 0;
};

TEST_F(GeometryCacheTest, TransformsWalkUpTheSpaceTreeToTheProjectSpace)
{
    EXPECT_TRUE(cache().transform(0).isIdentity());
    const std::map<std::uint32_t, QPointF> origins{
        {hall, {100, 50}}, {room, {600, 50}}, {left, {110, 60}}, {right, {210, 60}}, {inner, {130, 80}},
        {stray, {50, 50}},
    };
    for (const auto& [space, origin] : origins) {
        SCOPED_TRACE(space);
        EXPECT_EQ(cache().transform(space).map(QPointF(0, 0)), origin);
        EXPECT_EQ(cache().mapToPlan(SpaceLocation{space, {3, 4}}), origin + QPointF(3, 4));
        // Mapping back has to undo the step before: for inner, (3, 4) becomes (133, 84) on the
        // plan and (3, 4) again in the space.
        EXPECT_EQ(cache().toSpaceLocation(origin + QPointF(3, 4), space), (SpaceLocation{space, {3, 4}}));
    }
    // Plan coordinates are left as they are.
    EXPECT_EQ(cache().mapToPlan(SpaceLocation{Plan, {3, 4}}), QPointF(3, 4));
    EXPECT_EQ(cache().mapToSpace(QPointF(3, 4), Plan), QPointF(3, 4));
    EXPECT_EQ(cache().spaceOutline(inner), QPolygonF(QRectF(130, 80, 50, 50)));
    EXPECT_TRUE(cache().spaceOutline(29).isEmpty()) << "no such space";
}

// The cases run in order on one project and their moves add up, which the mappings after the loop
// count on. Adding or reordering a case can change both the dropped sets and those sums.
TEST_F(GeometryCacheTest, AMovedSpaceDropsOnlyItsOwnAndItsDescendantsTransforms)
{
    const struct
    {
        std::string what;
        std::function<void()> change;
        // Empty where no transform changes: a name or outline is no part of one. A move from 10 to
        // 10.0000000000001 counts as none, and so does one from 0 to 1e-13, which a purely
        // relative tolerance would take for a move.
        std::set<std::uint32_t> dropped;
    } cases[] = {
        {"rename", [&] { edit([&] { Archive::editObject<Space>(left)->setUserName(QStringLiteral("Left")); }); }, {}},
        {"outline", [&] { edit([&] { Archive::editObject<Space>(right)->setOutline({{0, 0}, {5, 0}, {5, 5}}); }); },
         {}},
        {"within the tolerance", [&] { moveSpace(left, QPointF(10 * (1 + 1e-14), 10)); }, {}},
        {"near zero", [&] { moveSpace(stray, QPointF(-550, 1e-13)); }, {}},
        {"inner space", [&] { moveSpace(inner, QPointF(25, 20)); }, {inner}},
        {"middle space", [&] { moveSpace(left, QPointF(15, 10)); }, {left, inner}},
        {"top space", [&] { moveSpace(hall, QPointF(90, 50)); }, {hall, left, right, inner}},
        {"other parent", [&] {
             // The position stays and the parent changes, from the room at (600, 50) to the hall,
             // by now at (90, 50). That carries the space from (50, 50) to (-460, 50) on the plan.
             edit([&] { Archive::editObject<Space>(stray)->setLocation(SpaceLocation{hall, QPointF(-550, 0)}); });
         },
         {stray}},
    };
    const std::set<std::uint32_t> all{0u, hall, room, left, right, inner, stray};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillAll();
        c.change();
        std::set<std::uint32_t> kept;
        // Comparing with the whole remainder checks both directions: a stale transform left in the
        // cache fails, and so does one dropped needlessly. When left moves, 0, hall, room, right
        // and stray have to stay.
        std::set_difference(all.begin(), all.end(), c.dropped.begin(), c.dropped.end(),
                            std::inserter(kept, kept.end()));
        EXPECT_EQ(cached(), kept);
    }
    // The next mapping reflects the moves: hall at (90, 50), left at 15, inner at 25.
    EXPECT_EQ(cache().mapToPlan(SpaceLocation{inner, {0, 0}}), QPointF(90 + 15 + 25, 50 + 10 + 20));
    EXPECT_EQ(cache().mapToPlan(SpaceLocation{stray, {0, 0}}), QPointF(90 - 550, 50));

    // A removed space drops its own.
    fillAll();
    edit([&](TimelineBuilder::Operations& operations) { TarnelOperations::deleteSpace(right, operations); });
    EXPECT_EQ(cache().find(right), nullptr);
    EXPECT_NE(cache().find(left), nullptr);

    // Called directly with left alone: the call itself reaches down to inner and does not reach up
    // to hall.
    cache().invalidate(bitsOf({left}, 30));
    EXPECT_EQ(cache().find(left), nullptr);
    EXPECT_EQ(cache().find(inner), nullptr);
    EXPECT_NE(cache().find(hall), nullptr);
    cache().clear();
    EXPECT_TRUE(cache().isEmpty());
}

TEST_F(GeometryCacheTest, RelocatingKeepsThePlanPoint)
{
    const struct
    {
        SpaceLocation source;
        std::uint32_t target;
        // The source's plan point less the target's origin: (5, 5) in inner is (135, 85) on the
        // plan, and right starts at (210, 60), which gives (-75, 25). The target need not contain
        // the point, so coordinates can be negative.
        SpaceLocation expected;
    } cases[] = {
        {{inner, {5, 5}}, inner, {inner, {5, 5}}},
        {{inner, {5, 5}}, Plan, {Plan, {135, 85}}},
        {{inner, {5, 5}}, right, {right, {-75, 25}}},
        {{inner, {5, 5}}, 0, {0, {135, 85}}},
        {{Plan, {135, 85}}, left, {left, {25, 25}}},
        {{Plan, {135, 85}}, Plan, {Plan, {135, 85}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.spaceId << " to " << c.target);
        EXPECT_EQ(cache().relocate(c.source, c.target), c.expected);
    }
}

TEST_F(GeometryCacheTest, TheSpacesHoldingPointsAreFoundFromTheTopDown)
{
    using Mode = GeometryCache::ContainerMode;
    const struct
    {
        std::string what;
        std::vector<QPointF> points;
        // A space is asked after its parent has passed. For (150, 100) and (250, 100), left spans
        // x 110 to 310 and holds both; inner ends at 180 and right starts at 210, so each misses
        // one point.
        std::set<std::uint32_t> all;
        // One point inside is enough, so the same pair adds inner and right. With no points the
        // modes part: "all" holds for every space and "any" for none, not even the project space.
        std::set<std::uint32_t> any;
    } cases[] = {
        {"overlapping siblings", {{250, 100}}, {0, hall, left, right}, {0, hall, left, right}},
        {"nested", {{150, 100}}, {0, hall, left, inner}, {0, hall, left, inner}},
        {"two points", {{150, 100}, {250, 100}}, {0, hall, left}, {0, hall, left, inner, right}},
        // The stray space holds the point but the room around it does not.
        {"outside the parent", {{70, 70}}, {0}, {0}},
        // Any: the room holds the second point, so its stray space is asked about the first.
        {"one in the room", {{70, 70}, {700, 100}}, {0}, {0, room, stray}},
        {"outside everything", {{-10, -10}}, {}, {}},
        {"no points", {}, {0, hall, room, left, right, inner, stray}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ids(cache().getContainingSpaceIds(c.points, Mode::All)), c.all);
        EXPECT_EQ(ids(cache().getContainingSpaceIds(c.points, Mode::Any)), c.any);
        // The result keeps its 30 bits whatever was found, also when no space matched.
        EXPECT_EQ(cache().getContainingSpaceIds(c.points, Mode::Any).size(), 30u);
    }
}

TEST_F(GeometryCacheTest, ObjectsAtOnePlanPositionCountOnceAndRelocateIntoTheTarget)
{
    addModel(LampKey, 1, 3, QStringLiteral("Lamp"));
    // Two instances at one plan point, one in the inner space and one in left.
    const std::uint32_t lamp = addFixture(LampKey, inner, {10, 10});
    // addFixture returns the fixture's id, while the cache is asked about instances. The instance
    // is looked up before others are added, so that the first entry is the one in inner.
    const std::uint32_t inInner = *UsageTracker::getInstancesOfFixture(lamp).begin();
    // In left, (30, 30) is (110 + 30, 60 + 30) = (140, 90) on the plan, the same as (10, 10) in
    // inner.
    const std::uint32_t inLeft = addInstance(lamp, left, QPointF(30, 30));
    const std::uint32_t inRight = addInstance(lamp, right, QPointF(40, 40));
    const auto instances = [](std::initializer_list<std::uint32_t> list) { return bitsOf(list, 4000); };

    EXPECT_EQ(cache().fixtureInstancePositions(instances({inInner, inLeft})), (std::vector<QPointF>{{140, 90}}));
    EXPECT_EQ(cache().fixtureInstancePositions(instances({inInner, inLeft, inRight})),
              (std::vector<QPointF>{{140, 90}, {250, 100}}));
    EXPECT_EQ(ids(cache().getSpacesContainingAll(4, instances({inInner, inLeft}))),
              (std::set<std::uint32_t>{0, hall, left, inner}));
    // The point (250, 100) rules out inner, which ends at x 180, and (140, 90) rules out right,
    // which starts at 210.
    EXPECT_EQ(ids(cache().getSpacesContainingAll(4, instances({inInner, inRight}))),
              (std::set<std::uint32_t>{0, hall, left}));
    // Another kind holds no point, so every space holds them all.
    EXPECT_EQ(ids(cache().getSpacesContainingAll(2, instances({inInner}))).size(), 7u);

    using R = GeometryCache::Relocation;
    // inLeft is passed in but not returned, since it already lies in the target. The others are
    // given in left's coordinates: (140, 90) less (110, 60) is (30, 30), and (250, 100) becomes
    // (140, 40).
    EXPECT_EQ(cache().fixtureInstanceRelocations(instances({inInner, inLeft, inRight}), left),
              (std::vector<R>{{inInner, left, {30, 30}}, {inRight, left, {140, 40}}}));
    EXPECT_EQ(cache().fixtureInstanceRelocations(instances({inInner, inRight}), Plan),
              (std::vector<R>{{inInner, Plan, {140, 90}}, {inRight, Plan, {250, 100}}}));
    EXPECT_TRUE(cache().fixtureInstanceRelocations(instances({inLeft}), left).empty());
    // An id that names no instance gives nothing.
    EXPECT_TRUE(cache().fixtureInstanceRelocations(instances({3999}), left).empty());
    EXPECT_TRUE(cache().fixtureInstancePositions(instances({3999})).empty());
}

TEST_F(GeometryCacheTest, StationsArePlacedAndRelocatedLikeInstances)
{
    std::uint32_t first = 0, second = 0;
    edit([&] {
        // Pairs a pointer to the result with the location, so that the ids made inside the edit
        // reach first and second outside it.
        for (auto [id, location] : {std::pair{&first, SpaceLocation{inner, {10, 10}}},
                                    std::pair{&second, SpaceLocation{right, {40, 40}}}}) {
            auto station = std::make_shared<TouchStation>();
            station->setSpaceLocation(location);
            Archive::ObjectId made = Archive::INVALID_OBJECT;
            Archive::addObject(Station::_getArrayId(), made, Archive::PointerBase(station));
            *id = std::uint32_t(made);
        }
    });
    const Pellin::Bitvector both = bitsOf({first, second}, 256);
    EXPECT_EQ(cache().stationPositions(both), (std::vector<QPointF>{{140, 90}, {250, 100}}));
    EXPECT_EQ(ids(cache().getSpacesContainingAll(50, both)), (std::set<std::uint32_t>{0, hall, left}));
    using R = GeometryCache::Relocation;
    // second already lies in right and is left out. first goes from (140, 90) on the plan to (140
    // - 210, 90 - 60) = (-70, 30).
    EXPECT_EQ(cache().stationRelocations(both, right), (std::vector<R>{{first, right, {-70, 30}}}));
}

} // namespace GeometryCacheTestFile
