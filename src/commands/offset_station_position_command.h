#pragma once

// Moves stations by one vector ("Set Device Position"), the plan's arrow-key
// nudges: each station's target is its position plus the vector, stopped at
// its space's outline and truncated as every station position command's.
// Merges with a preceding set or offset of the same stations.

#include "commands/set_station_position_command.h"

class OffsetStationPositionCommand : public SetStationPositionCommand
{
public:
    OffsetStationPositionCommand(const Pellin::Bitvector& stations, const QPointF& offset,
                                 QUndoCommand* parent = nullptr);
};
