#pragma once

// What the core objects read of a fixture: the ids of its elements. The
// fixture class, with the programming objects, implements it, so pixel
// matrices and groups read the fixtures of a database without depending on
// that folder.

#include "archive/object_base.h"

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
};
