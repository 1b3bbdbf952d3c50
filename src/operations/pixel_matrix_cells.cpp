/*
 * Takes fixture cells out of a pixel matrix, puts them back, and builds a matrix layout from
 * fixtures placed on the plan. Removal returns copies of the cells it took, and restoration feeds
 * these copies back to the matrix, so the pair works as delete and undo. Layout runs in passes: it
 * finds the grid unit, places each cell while growing the bounds, then shifts the cells to the
 * origin and sets the size. The shift has to wait until the last cell is placed, since any cell
 * may extend the bounds.
 */
#include "operations/pixel_matrix_cells.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "operations/row_keys.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace TarnelOperations {

namespace {

void addMatrixWork(std::uint32_t matrixId, TimelineBuilder::Operations& operations)
{
    addRowKeyOperations(objectRowKey(FixOrGroupKey::PixelMatrix, matrixId), operations, false);
}

// Starts inside out, so the first cell sets all four sides: after (3, 5), left and right are 3,
// top and bottom 5. Sides are inclusive.
struct Bounds
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;

    void extend(const QPoint& cell)
    {
        left = std::min(left, cell.x());
        top = std::min(top, cell.y());
        right = std::max(right, cell.x());
        bottom = std::max(bottom, cell.y());
    }
    // Testing the columns is enough, because extend sets columns and rows together.
    bool isEmpty() const { return left > right; }
};

// The grid position of a placed fixture: its plan position in grid units,
// a fixture of several elements centred on it by its model's size.
QPoint fixturePosition(const FixtureInstance& instance, const Fixture& fixture,
                       const PixelMatrixContext::FixtureLayout& layout, double unit)
{
    double column = instance.getLocation().position.x() / unit;
    double row = instance.getLocation().position.y() / unit;
    // Centring happens before rounding. With a unit of 100, plan x 250 is column 2.5: a
    // single-element fixture lands on 3, while one 4 wide moves to 0.5 and lands on 1.
    if (fixture.getElementIds().size() != 1) {
        column -= layout.area.width() / 2.0;
        row -= layout.area.height() / 2.0;
    }
    // std::round takes halves away from zero.
    return QPoint(static_cast<int>(std::round(column)), static_cast<int>(std::round(row)));
}

// The cell's points, extending the bounds; a content that covers no
// computed point still occupies its own cell.
void extendByCell(Bounds& bounds, const PixmatFixtureInfo& cell, const PixelMatrixContext& context)
{
    const PixmatFixtureInfo::Cells& points = cell.getFixelPositions(context);
    if (points.empty())
        bounds.extend(cell.position);
    for (const QPoint& point : points)
        bounds.extend(point);
}

} // namespace

RemovedCells removeFixtureCells(const PixelMatrix& matrix, const Pellin::Bitvector& fixtures,
                                const Pellin::Bitvector& elements, TimelineBuilder::Operations& operations)
{
    RemovedCells removed;
    for (const auto& [key, cell] : matrix.getContents()) {
        // The key decides which set counts: a whole-fixture cell is looked up by its fixture, a
        // single-element cell by its element.
        const bool taken = key.element == PixelMatrixContentKey::WholeFixture
                               ? Pellin::safeBitvectorTest(fixtures, key.fixture)
                               : Pellin::safeBitvectorTest(elements, key.element);
        if (taken)
            removed.emplace(key, cell);
    }
    // Returning here keeps an unaffected matrix from being opened for editing and from being
    // rendered again.
    if (removed.empty())
        return removed;
    const auto matrixId = static_cast<std::uint32_t>(matrix.getObjectId());
    if (const auto edit = Archive::editObject<PixelMatrix>(matrixId)) {
        std::vector<PixelMatrixContentKey> keys;
        keys.reserve(removed.size());
        for (const auto& entry : removed)
            keys.push_back(entry.first);
        edit->changeFixtures(keys, {}, DatabasePixelMatrixContext());
    }
    addMatrixWork(matrixId, operations);
    return removed;
}

void restoreFixtureCells(std::uint32_t matrixId, const RemovedCells& cells, TimelineBuilder::Operations& operations)
{
    const auto matrix = Archive::editObject<PixelMatrix>(matrixId);
    if (!matrix)
        return;
    std::vector<PixmatFixtureInfo> contents;
    contents.reserve(cells.size());
    for (const auto& entry : cells)
        contents.push_back(entry.second);
    // The copies carry their own keys and positions, so the cells alone are enough to put them
    // back.
    matrix->changeFixtures({}, contents, DatabasePixelMatrixContext());
    addMatrixWork(matrixId, operations);
}

void layoutPixelMatrix(PixelMatrix& matrix, const Pellin::Bitvector& instances,
                       const std::set<std::pair<std::uint32_t, std::uint32_t>>& elements)
{
    const DatabasePixelMatrixContext context;
    // All ones means no instance found yet. Sides of 200 by 100 and 150 by 150 give a unit of 100.
    std::uint32_t unit = 0xFFFFFFFFu;
    auto takeUnit = [&unit](std::uint32_t instanceId) {
        if (const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId))
            unit = std::min<std::uint32_t>(unit, std::min(instance->getWidth(), instance->getHeight()));
    };
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit))
        takeUnit(static_cast<std::uint32_t>(bit));
    // Instances of single elements count towards the unit as well, even though they place no whole
    // fixture.
    for (const auto& pair : elements)
        takeUnit(pair.first);
    // Without an instance there is nothing to lay out, and a unit of 0 would be a division by zero
    // in fixturePosition.
    if (unit == 0xFFFFFFFFu || unit == 0)
        return;

    std::vector<PixmatFixtureInfo> cells;
    Bounds bounds;
    auto place = [&](std::uint32_t instanceId, std::uint32_t elementId) {
        const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId);
        const auto fixture = instance ? Archive::findCommittedObject<Fixture>(instance->getFixtureId())
                                      : Archive::ConstObjectPtr<Fixture>();
        if (!fixture)
            return;
        const auto fixtureId = static_cast<std::uint32_t>(fixture->getObjectId());
        PixelMatrixContext::FixtureLayout layout;
        context.getFixtureLayout(fixtureId, layout);
        const QPoint position = fixturePosition(*instance, *fixture, layout, unit);
        // Built as a whole fixture first, because a single element takes its place from the points
        // of the complete layout.
        PixmatFixtureInfo cell({fixtureId, PixelMatrixContentKey::WholeFixture}, position, instance->getAngle());
        if (elementId != PixelMatrixContentKey::WholeFixture) {
            // The element's point of the whole fixture laid out there.
            const auto it = std::find(layout.elementIds.begin(), layout.elementIds.end(), elementId);
            const auto index = static_cast<std::size_t>(it - layout.elementIds.begin());
            const PixmatFixtureInfo::Cells& points = cell.getFixelPositions(context);
            // With element ids 7, 8 and 9, element 8 has index 1 and takes the second point. If
            // there is no point at the index, the fixture's own position is used.
            cell = PixmatFixtureInfo({fixtureId, elementId}, index < points.size() ? points[index] : position,
                                     instance->getAngle());
        }
        cell.markPositionsStale();
        extendByCell(bounds, cell, context);
        cells.push_back(cell);
    };
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit))
        place(static_cast<std::uint32_t>(bit), PixelMatrixContentKey::WholeFixture);
    for (const auto& [instanceId, elementId] : elements) {
        // The whole-fixture cell already covers its elements, so a single element of the same
        // instance is not placed again.
        if (!Pellin::safeBitvectorTest(instances, instanceId))
            place(instanceId, elementId);
    }
    // No cell was placed, so the matrix keeps its contents and size.
    if (bounds.isEmpty())
        return;
    // Columns from -2 to 5 are shifted by 2 and become 0 to 7.
    const QPoint shift(-bounds.left, -bounds.top);
    for (PixmatFixtureInfo& cell : cells) {
        cell.moveBy(shift);
        // The points were computed for the bounds at the old position, so they no longer fit the
        // moved cell.
        cell.markPositionsStale();
    }
    matrix.changeFixtures({}, cells, context);
    // Both sides are inclusive, hence the 1: columns -2 to 5 make a width of 8. The shift does not
    // alter the difference.
    matrix.setSize(QSize(bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1));
}

} // namespace TarnelOperations
