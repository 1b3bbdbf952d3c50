#pragma once

// What the core objects read of a fixture: the ids of its elements and where
// its model places the visible ones. The
// fixture class, with the programming objects, implements it, so pixel
// matrices and groups read the fixtures of a database without depending on
// that folder.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

class FixtureElements
{
public:
    // The object array that holds the fixtures.
    static constexpr Archive::ArrayId FixtureArrayId = ProjectArrays::Fixture;

    virtual ~FixtureElements() = default;

    // One id per model element, in model order.
    virtual const std::vector<std::uint32_t>& getElementIds() const = 0;
    // The ids of the elements the model places, with one 16.16 position each
    // (in element units), followed by the ids of the elements it does not
    // place (hidden ones); per id the low byte of its model element's flags;
    // and the area the placed ones span. False when the model cannot be read.
    virtual bool getPixelLayout(Archive::DatabaseId databaseId, std::vector<std::uint32_t>& elementIds,
                                std::vector<std::uint8_t>& elementFlags, QSize& area,
                                std::vector<QPoint>& positions) const
    {
        return false;
    }
};
