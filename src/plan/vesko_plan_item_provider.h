#pragma once

// Makes the plan items of the project's objects (fixture instances, spaces,
// scenes, stations, background elements) for the plan scene; none without a
// project.

#include <cstdint>

class QGraphicsItem;

class VeskoPlanItemProvider
{
public:
    VeskoPlanItemProvider();
    ~VeskoPlanItemProvider();

    // Null when the object has no plan item.
    QGraphicsItem* itemFor(std::uint32_t arrayId, std::uint32_t objectId) const;
};
