#pragma once

// Moves fixture instances by one vector (the arrow-key nudges of the plan,
// the relative x and y of the fixture properties): each instance's target is
// its position plus the vector, clipped and truncated as every position
// command's. Merges with a preceding set or offset of the same instances.

#include "commands/set_fixture_instance_position_command.h"

#include <QPointF>

class OffsetFixtureInstancePositionCommand : public SetFixtureInstancePositionCommand
{
public:
    OffsetFixtureInstancePositionCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                         const QPointF& delta, QUndoCommand* parent = nullptr);
};
