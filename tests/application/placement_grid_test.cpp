// The grid of fixtures dropped together, fitted inside the outline of the
// space under the drop: cells already inside stay, a grid past an edge is
// shifted back, one wider than the space is narrowed, and a cell in the
// notch of an L-shaped outline goes to the nearest point inside.

#include "plan/geometry/placement_grid.h"

#include <gtest/gtest.h>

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
        {"a cell in the notch of an L: to the nearest point inside",
         ell(),
         {QPointF(200, 200), QPointF(800, 350)},
         true,
         {QPointF(200, 200), QPointF(800, 600)}},
    };
    for (const Case& each : cases) {
        std::vector<QPointF> cells = each.cells;
        EXPECT_EQ(PlacementGrid::fitInside(cells, each.outline, 100), each.moved) << each.name;
        ASSERT_EQ(cells.size(), each.expected.size()) << each.name;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(cells[i].x(), each.expected[i].x(), 0.001) << each.name << ", cell " << i;
            EXPECT_NEAR(cells[i].y(), each.expected[i].y(), 0.001) << each.name << ", cell " << i;
            if (each.outline.size() >= 3)
                EXPECT_TRUE(each.outline.containsPoint(cells[i], Qt::OddEvenFill)) << each.name << ", cell " << i;
        }
    }
}

} // namespace PlacementGridTestFile
