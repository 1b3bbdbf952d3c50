// The grid of fixtures dropped together, centred on the drop point and
// fitted wholly inside the outline of the space under the drop: cells
// already clear stay, a grid past an edge is shifted back, one wider than
// the space is narrowed, and a grid over the notch of an L-shaped outline is
// shifted, its pitch kept, until every fixture is half a fixture from every
// edge: so for a drop at each corner of an L.

#include "plan/geometry/placement_grid.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace PlacementGridTestFile {

QPolygonF square(double side)
{
    return QPolygonF(QRectF(0, 0, side, side));
}

// An L: the square of 1000 without its top right quarter (x over 500, y under 500).
QPolygonF ell()
{
    return QPolygonF(
        {QPointF(0, 0), QPointF(500, 0), QPointF(500, 500), QPointF(1000, 500), QPointF(1000, 1000), QPointF(0, 1000)});
}

std::vector<QPointF> grid(const QPointF& drop, std::size_t count, double pitch)
{
    std::vector<QPointF> cells;
    for (const QPointF& offset : PlacementGrid::offsets(count, pitch))
        cells.push_back(drop + offset);
    return cells;
}

struct Case
{
    std::string name;
    QPolygonF outline;
    std::vector<QPointF> cells;
    bool moved;
    std::vector<QPointF> expected;
};

TEST(PlacementGrid, TheGridIsFittedInsideTheOutline)
{
    const std::vector<Case> cases{
        {"inside: nothing moves", square(1000), grid({100, 100}, 4, 300), false, grid({100, 100}, 4, 300)},
        {"past the far corner: shifted back by the overhang", square(1000), grid({800, 850}, 4, 300), true,
         grid({600, 600}, 4, 300)},
        {"past the near edge: shifted in", square(1000), grid({-200, 100}, 4, 300), true, grid({100, 100}, 4, 300)},
        {"wider than the space: the pitch narrowed", square(1000), grid({100, 100}, 9, 600), true,
         grid({100, 100}, 9, 400)},
        {"no outline: nothing moves", QPolygonF(), grid({5000, 5000}, 4, 300), false, grid({5000, 5000}, 4, 300)},
        {"a cell in the notch of an L: the grid shifted past it, kept whole",
         ell(),
         {QPointF(200, 200), QPointF(800, 350)},
         true,
         {QPointF(200, 450), QPointF(800, 600)}},
    };
    for (const Case& each : cases) {
        std::vector<QPointF> cells = each.cells;
        EXPECT_EQ(PlacementGrid::fitInside(cells, each.outline, 100), each.moved) << each.name;
        ASSERT_EQ(cells.size(), each.expected.size()) << each.name;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(cells[i].x(), each.expected[i].x(), 0.001) << each.name << ", cell " << i;
            EXPECT_NEAR(cells[i].y(), each.expected[i].y(), 0.001) << each.name << ", cell " << i;
            if (each.outline.size() >= 3)
                EXPECT_TRUE(PlacementGrid::isClearInside(each.outline, cells[i], 100)) << each.name << ", cell " << i;
        }
    }
}

TEST(PlacementGrid, TheGridIsCentredOnTheDropPoint)
{
    const std::vector<QPointF> nine = PlacementGrid::centredOffsets(9, 300);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine.front(), QPointF(-300, -300));
    EXPECT_EQ(nine[4], QPointF(0, 0));
    EXPECT_EQ(nine.back(), QPointF(300, 300));
    // Two rows of two, the second with one cell: the middle of the full extent.
    const std::vector<QPointF> three = PlacementGrid::centredOffsets(3, 300);
    EXPECT_EQ(three, (std::vector<QPointF>{QPointF(-150, -150), QPointF(150, -150), QPointF(-150, 150)}));
    EXPECT_TRUE(PlacementGrid::centredOffsets(0, 300).empty());
}

// An L of 2000 without its top right quarter, each arm 1000 wide: a grid of
// nine at a pitch of 300 (fixtures of 200, margin 100) dropped at each of its
// corners, the notch's inner corner too, and in the middle of an arm.
TEST(PlacementGrid, AGridDroppedAtEachCornerOfAnLLiesWhollyInside)
{
    const QPolygonF outline({QPointF(0, 0), QPointF(1000, 0), QPointF(1000, 1000), QPointF(2000, 1000),
                             QPointF(2000, 2000), QPointF(0, 2000)});
    struct Drop
    {
        QPointF at;
        double shift; // how far the grid's middle moves off the drop point
        bool moved;
    };
    const Drop drops[] = {
        {{0, 0}, std::hypot(400, 400), true},
        {{1000, 0}, std::hypot(400, 400), true},
        {{1000, 1000}, 400, true},
        {{2000, 1000}, std::hypot(400, 400), true},
        {{2000, 2000}, std::hypot(400, 400), true},
        {{0, 2000}, std::hypot(400, 400), true},
        {{500, 1500}, 0, false},
    };
    const std::vector<QPointF> offsets = PlacementGrid::centredOffsets(9, 300);
    for (const Drop& drop : drops) {
        const std::string name = "drop at " + std::to_string(int(drop.at.x())) + "," + std::to_string(int(drop.at.y()));
        std::vector<QPointF> cells;
        for (const QPointF& offset : offsets)
            cells.push_back(drop.at + offset);
        EXPECT_EQ(PlacementGrid::fitInside(cells, outline, 100), drop.moved) << name;
        ASSERT_EQ(cells.size(), 9u);
        const QPointF middle = cells[4];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_TRUE(PlacementGrid::isClearInside(outline, cells[i], 100)) << name << ", cell " << i;
            // The pitch is kept: every cell where the grid puts it.
            EXPECT_NEAR(cells[i].x() - middle.x(), offsets[i].x(), 0.01) << name << ", cell " << i;
            EXPECT_NEAR(cells[i].y() - middle.y(), offsets[i].y(), 0.01) << name << ", cell " << i;
        }
        EXPECT_NEAR(QLineF(middle, drop.at).length(), drop.shift, 0.01) << name;
    }
}

TEST(PlacementGrid, AFixtureIsClearInsideOnlyHalfAFixtureFromEveryEdge)
{
    const QPolygonF outline = ell();
    EXPECT_TRUE(PlacementGrid::isClearInside(outline, QPointF(100, 100), 100)) << "on the margin";
    EXPECT_FALSE(PlacementGrid::isClearInside(outline, QPointF(99, 500), 100)) << "half outside";
    EXPECT_FALSE(PlacementGrid::isClearInside(outline, QPointF(550, 550), 100)) << "over the notch's corner";
    EXPECT_FALSE(PlacementGrid::isClearInside(outline, QPointF(800, 200), 0)) << "in the notch";
    EXPECT_FALSE(PlacementGrid::isClearInside(QPolygonF(), QPointF(0, 0), 0)) << "no outline";
}

} // namespace PlacementGridTestFile
