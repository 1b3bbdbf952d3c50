#pragma once

// Works out where every fixture of a fixture array stands and how it is
// turned: a rectangle scans its grid from the start corner in the chosen
// order (snaking or parallel, along rows or columns) with the grid centred
// on the array's position; a circle steps round from twelve o'clock,
// clockwise or anticlockwise. The elements keep the order in which the
// fixtures will be created and numbered.

#include "plan/geometry/fixture_array.h"

#include <vector>

class FixtureArrayLayout
{
public:
    // Lays the array out at once; the array is not owned and must outlive
    // the layout.
    explicit FixtureArrayLayout(const FixtureArray* array);

    // Rebuilds the elements from the array's current fields (the storage is
    // kept); a shape other than a rectangle or a circle gives none.
    void update();
    const std::vector<FixtureArray::Element>& elements() const { return m_elements; }

    // The (column, row) cells of a columns x rows grid in scan order from
    // the corner (0 top left, 1 top right, 2 bottom left, 3 bottom right).
    static std::vector<std::pair<int, int>> scanCells(int columns, int rows, int corner, int scanType);

private:
    void layoutRectangle();
    void layoutCircle();

    const FixtureArray* m_array;
    std::vector<FixtureArray::Element> m_elements;
};
