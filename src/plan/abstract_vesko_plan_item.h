#pragma once

// What every plan item that sits in a space offers the plan scene, which
// moves and tints all items of a space at once through it.

#include <cstdint>

class QGraphicsItem;

class AbstractVeskoPlanItem
{
public:
    virtual ~AbstractVeskoPlanItem() = default;
    // Re-reads the object's location and moves the item there.
    virtual void updatePosition() = 0;
    virtual void setSpaceColour(std::uint32_t rgba) = 0;
    virtual QGraphicsItem* graphicsItem() = 0;
    virtual int spaceId() const = 0;
};
