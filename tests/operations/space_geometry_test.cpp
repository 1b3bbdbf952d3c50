#include "operations/space_geometry.h"
#include "operations/space_operations.h"
#include "operations_project.h"

#include "model/core/space.h"
#include "model/programming/fixture_instance.h"

#include <QPolygonF>

#include <cmath>
#include <limits>
#include <vector>

namespace SpaceGeometryTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

QPolygonF ring(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

QPolygonF rect(double x, double y, double w, double h)
{
    return QPolygonF(QRectF(x, y, w, h));
}

const DisplacementTransform identity = [](const QPointF& d) { return d; };

// ---- point in shape ----

struct ShapeCase
{
    const char* name;
    QPolygonF outline;
    QPointF point;
    bool inside;
};

TEST(SpaceGeometry, PointInShapeCases)
{
    const QPolygonF box = rect(0, 0, 100, 50);
    // The same rectangle with one collinear vertex more: the odd-even rule,
    // which leaves the right and bottom edges outside.
    const QPolygonF extraVertex = ring({{0, 0}, {50, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
    const QPolygonF reversed = ring({{0, 0}, {0, 50}, {100, 50}, {100, 0}, {0, 0}});
    const QPolygonF otherStart = ring({{100, 0}, {100, 50}, {0, 50}, {0, 0}, {100, 0}});
    const std::vector<ShapeCase> cases = {
        {"corner", box, {0, 0}, true},
        {"far corner", box, {100, 50}, true},
        {"right edge", box, {100, 25}, true},
        {"bottom edge", box, {40, 50}, true},
        {"inside", box, {50, 25}, true},
        {"beyond right", box, {100.5, 25}, false},
        {"collinear vertex, right edge", extraVertex, {100, 25}, extraVertex.containsPoint({100, 25}, Qt::OddEvenFill)},
        {"collinear vertex, inside", extraVertex, {50, 25}, true},
        {"reversed from top-left, right edge", reversed, {100, 25}, true},
        {"started at another corner, right edge", otherStart, {100, 25},
         otherStart.containsPoint({100, 25}, Qt::OddEvenFill)},
    };
    for (const ShapeCase& c : cases)
        EXPECT_EQ(pointInShapePredicate(c.outline)(c.point), c.inside) << c.name;
    // The rectangle test and the odd-even rule differ on that edge.
    EXPECT_FALSE(extraVertex.containsPoint({100, 25}, Qt::OddEvenFill));
}

// ---- outline validity ----

struct OutlineCase
{
    const char* name;
    QPolygonF outline;
    bool valid;
};

TEST(SpaceGeometry, OutlineValidityCases)
{
    const std::vector<OutlineCase> cases = {
        {"rectangle", rect(0, 0, 10, 10), true},
        {"closed triangle", ring({{0, 0}, {10, 0}, {0, 10}, {0, 0}}), true},
        {"bow-tie", ring({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}), false},
        {"three collinear vertices", ring({{0, 0}, {5, 0}, {10, 0}}), false},
        {"one vertex", ring({{3, 3}}), false},
        {"empty", QPolygonF(), false},
        {"sliver below the area floor", ring({{0, 0}, {1, 0}, {0, 0.0001}, {0, 0}}), false},
        {"L shape", ring({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}, {0, 0}}), true},
    };
    for (const OutlineCase& c : cases)
        EXPECT_EQ(isValidSpaceOutline(c.outline), c.valid) << c.name;
}

TEST(SpaceGeometry, OutlineContainment)
{
    EXPECT_TRUE(outlineContains(rect(0, 0, 10, 10), rect(2, 2, 3, 3)));
    EXPECT_TRUE(outlineContains(rect(0, 0, 10, 10), rect(0, 0, 10, 10)));
    EXPECT_FALSE(outlineContains(rect(0, 0, 10, 10), rect(8, 8, 3, 3)));
    EXPECT_EQ(outlineEdges(rect(0, 0, 1, 1)).size(), 4u);
    EXPECT_TRUE(outlineEdges(ring({{1, 1}})).empty());
}

// ---- with spaces in a real project ----

class Geometry : public ProjectTest
{
protected:
    std::uint32_t space(const QPointF& position, const QPolygonF& outline, std::uint32_t parent)
    {
        std::uint32_t id = 0;
        edit([&] { id = createSpace(position, outline, parent); });
        return id;
    }

    // A fixture instance placed in the space.
    std::uint32_t placeInstance(std::uint32_t spaceId, const QPointF& position)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto instance = std::make_shared<FixtureInstance>();
            instance->setLocation(SpaceLocation{spaceId, position});
            id = add(instance);
            UsageTracker::addInstanceToSpace(*instance);
        });
        return static_cast<std::uint32_t>(id);
    }
};

struct DragCase
{
    const char* name;
    QPointF start;
    QPointF displacement;
    QPointF allowed;
};

TEST_F(Geometry, PointDragCases)
{
    const std::uint32_t room = space({0, 0}, rect(0, 0, 100, 100), 0xFFFFFFFFu);
    const std::vector<DragCase> cases = {
        {"inside across the right edge stops on it", {50, 50}, {100, 0}, {50, 0}},
        {"inside across the top edge stops on it", {50, 50}, {0, -80}, {0, -50}},
        {"on the edge outwards does not move", {100, 50}, {10, 0}, {0, 0}},
        {"on the edge inwards moves in full", {100, 50}, {-30, 0}, {-30, 0}},
        {"inside to inside in full", {10, 10}, {20, 30}, {20, 30}},
        {"truncated toward zero", {50, 50}, {12.9, 0}, {12, 0}},
        {"negative truncated toward zero", {50, 50}, {-12.9, 0}, {-12, 0}},
        {"diagonal stops at the corner region", {90, 90}, {20, 20}, {10, 10}},
    };
    for (const DragCase& c : cases) {
        const QPointF allowed = constrainPointMove(room, c.start, c.displacement, identity);
        EXPECT_EQ(allowed, c.allowed) << c.name;
        EXPECT_TRUE(isPointInSpace(c.start + allowed, room)) << c.name;
    }
    // A space that does not exist constrains nothing.
    EXPECT_EQ(constrainPointMove(29, {0, 0}, {12.9, -3.5}, identity), QPointF(12.9, -3.5));
    EXPECT_FALSE(isPointInSpace({1, 1}, 29));
}

TEST_F(Geometry, TheTransformSeesEveryCandidate)
{
    const std::uint32_t room = space({0, 0}, rect(0, 0, 100, 100), 0xFFFFFFFFu);
    std::vector<QPointF> seen;
    const DisplacementTransform halve = [&](const QPointF& d) {
        seen.push_back(d);
        return d / 2;
    };
    EXPECT_EQ(constrainPointMove(room, {50, 50}, {100, 0}, halve), QPointF(25, 0));
    EXPECT_EQ(seen, (std::vector<QPointF>{{100, 0}, {50, 0}}));
}

struct SpaceMoveCase
{
    const char* name;
    QPointF position;
    QPointF displacement;
    QPointF allowed;
};

TEST_F(Geometry, SpaceMoveCases)
{
    const std::uint32_t parent = space({0, 0}, rect(0, 0, 1000, 1000), 0xFFFFFFFFu);
    const std::vector<SpaceMoveCase> cases = {
        {"stays inside: in full", {100, 100}, {50, 50}, {50, 50}},
        {"stops at the right edge", {100, 100}, {2000, 0}, {800, 0}},
        {"stops at the bottom edge", {100, 100}, {0, 5000}, {0, 800}},
        {"touching the edge cannot go further", {900, 100}, {10, 0}, {0, 0}},
        {"truncated toward zero", {100, 100}, {12.9, -12.9}, {12, -12}},
    };
    for (const SpaceMoveCase& c : cases) {
        const std::uint32_t child = space(c.position, rect(0, 0, 100, 100), parent);
        const auto moved = committed<Space>(child);
        const QPointF allowed = constrainSpaceMove(*moved, c.displacement, identity);
        EXPECT_EQ(allowed, c.allowed) << c.name;
        EXPECT_TRUE(outlineContains(rect(0, 0, 1000, 1000), placedOutline(*moved).translated(allowed))) << c.name;
        TimelineBuilder::Operations operations;
        edit([&] { deleteSpace(child, operations); });
    }
}

TEST_F(Geometry, SpaceMovesInAnLShapedParent)
{
    const QPolygonF shape = ring({{0, 0}, {1000, 0}, {1000, 200}, {200, 200}, {200, 1000}, {0, 1000}, {0, 0}});
    const std::uint32_t parent = space({0, 0}, shape, 0xFFFFFFFFu);
    const std::uint32_t child = space({50, 50}, rect(0, 0, 100, 100), parent);
    const auto moved = committed<Space>(child);
    EXPECT_EQ(constrainSpaceMove(*moved, {0, 2000}, identity), QPointF(0, 850));
    EXPECT_EQ(constrainSpaceMove(*moved, {2000, 0}, identity), QPointF(850, 0));
    // Across the inner corner: whatever is allowed keeps the space inside.
    for (const QPointF& d : {QPointF(900, 900), QPointF(400, 300), QPointF(-10, 0)}) {
        const QPointF allowed = constrainSpaceMove(*moved, d, identity);
        EXPECT_TRUE(outlineContains(shape, placedOutline(*moved).translated(allowed))) << d.x() << "," << d.y();
    }
}

TEST_F(Geometry, CanSetOutlineKeepsEverythingInside)
{
    const std::uint32_t parent = space({0, 0}, rect(0, 0, 1000, 1000), 0xFFFFFFFFu);
    const std::uint32_t room = space({100, 100}, rect(0, 0, 200, 200), parent);
    space({50, 50}, rect(0, 0, 20, 20), room);
    placeInstance(room, {150, 150});
    const auto s = committed<Space>(room);
    const QPointF at(100, 100);
    struct Case
    {
        const char* name;
        QPolygonF outline;
        QPointF position;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"only grows", rect(0, 0, 300, 300), at, true},
        {"the same", rect(0, 0, 200, 200), at, true},
        {"leaves out the fixture", rect(0, 0, 120, 120), at, false},
        {"leaves out the child space", ring({{60, 0}, {200, 0}, {200, 200}, {60, 200}, {60, 0}}), at, false},
        {"reaches outside the parent", rect(0, 0, 950, 950), at, false},
        {"bow-tie", ring({{0, 0}, {300, 300}, {300, 0}, {0, 300}, {0, 0}}), at, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canSetSpaceOutline(*s, c.outline, c.position), c.allowed) << c.name;
}

TEST_F(Geometry, ContentAndOutlineBounds)
{
    const std::uint32_t room = space({0, 0}, rect(0, 0, 200, 100), 0xFFFFFFFFu);
    EXPECT_TRUE(spaceContentBounds(room).isNull());
    placeInstance(room, {30, 40});
    EXPECT_EQ(spaceContentBounds(room), QRectF(30, 40, 0, 0));
    space({100, 10}, rect(0, 0, 20, 20), room);
    EXPECT_EQ(spaceContentBounds(room), QRectF(30, 10, 90, 30));
    EXPECT_EQ(spaceOutlineBounds(*committed<Space>(room)), QRectF(0, 0, 200, 100));
}

TEST_F(Geometry, InstancesMoveBetweenSpacesAndBack)
{
    const std::uint32_t first = space({0, 0}, rect(0, 0, 100, 100), 0xFFFFFFFFu);
    const std::uint32_t second = space({200, 0}, rect(0, 0, 100, 100), 0xFFFFFFFFu);
    const std::uint32_t one = placeInstance(first, {10, 10});
    const std::uint32_t two = placeInstance(second, {20, 20});
    const SavedObjects before = savedObjects();
    // A swap of places: both leave before either joins.
    std::vector<FixtureInstanceRelocation> records = {{one, SpaceLocation{second, {1, 1}}},
                                                      {two, SpaceLocation{first, {2, 2}}}};
    edit([&] { relocateFixtureInstances(records); });
    EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(second).test(one));
    EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(first).test(two));
    EXPECT_EQ(UsageTracker::getSpaceFixtureBits(first).count(), 1u);
    PositionMap positions = {{one, {5, 6}}};
    edit([&] { swapFixtureInstancePositions(positions); });
    EXPECT_EQ(committed<FixtureInstance>(one)->getLocation(), (SpaceLocation{second, {5, 6}}));
    edit([&] { swapFixtureInstancePositions(positions); });
    edit([&] { relocateFixtureInstances(records); });
    EXPECT_TRUE(changesSince(before).empty());
    EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(first).test(one));
    EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(second).test(two));
}

TEST_F(Geometry, SpacesInsideAnOutline)
{
    const std::uint32_t parent = space({0, 0}, rect(0, 0, 1000, 1000), 0xFFFFFFFFu);
    const std::uint32_t inner = space({10, 10}, rect(0, 0, 50, 50), parent);
    const std::uint32_t outer = space({500, 500}, rect(0, 0, 50, 50), parent);
    const Pellin::Bitvector taken = spacesInsideOutline(parent, rect(0, 0, 100, 100));
    EXPECT_TRUE(taken.test(inner));
    EXPECT_FALSE(taken.test(outer));
    EXPECT_EQ(taken.count(), 1u);
}

} // namespace SpaceGeometryTestFile
