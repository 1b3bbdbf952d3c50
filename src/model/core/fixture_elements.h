#pragma once

// What the core objects read of a fixture: the ids of its elements and where
// its model places the visible ones. The
// fixture class, with the programming objects, implements it, so pixel
// matrices and groups read the fixtures of a database without depending on
// that folder.

#include "archive/object_base.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

class FixtureElements
{
public:
    // The object array that holds the fixtures.
    static constexpr Archive::ArrayId FixtureArrayId = 2;

    virtual ~FixtureElements() = default;

    // One id per model element, in model order.
    virtual const std::vector<std::uint32_t>& getElementIds() const = 0;
    // The visible elements' ids with one 16.16 position each (in element
    // units) and the area they span; false when the model cannot be read.
    virtual bool getPixelLayout(Archive::DatabaseId databaseId, std::vector<std::uint32_t>& elementIds, QSize& area,
                                std::vector<QPoint>& positions) const
    {
        return false;
    }
};
