#pragma once

// How the commands that move objects between spaces map positions: a space
// stores the places of what it holds in its own coordinates, whose origin is
// the space's position inside its parent. The plan's geometry cache, in a
// layer above the commands, answers; a command asks while it is built, so
// that redo and undo only write what it worked out then.

#include "model/core/space_location.h"

#include <QPointF>

#include <cstdint>

class PlanCoordinates
{
public:
    virtual ~PlanCoordinates() = default;

    // The location's position on the plan; space -1 keeps the position.
    virtual QPointF spaceToPlan(const SpaceLocation& location) = 0;
    // The plan point in the space's coordinates; space -1 keeps the point.
    virtual SpaceLocation planToSpace(const QPointF& point, std::uint32_t spaceId) = 0;
};
