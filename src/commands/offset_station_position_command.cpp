/*
 * Turns one offset into an absolute target for each station at construction and leaves applying it
 * to the base class.
 */
#include "commands/offset_station_position_command.h"

#include "archive/typed_access.h"
#include "model/stations/station.h"

OffsetStationPositionCommand::OffsetStationPositionCommand(const Pellin::Bitvector& stations, const QPointF& offset,
                                                           QUndoCommand* parent)
    : SetStationPositionCommand(parent)
{
    for (auto bit = stations.find_first(); bit != Pellin::Bitvector::npos; bit = stations.find_next(bit)) {
        const auto station = Archive::findCommittedObject<Station>(static_cast<Archive::ObjectId>(bit));
        // A station that is gone is skipped, and the others still move.
        if (station)
            record(static_cast<std::uint32_t>(bit), station->getSpaceLocation().position + offset);
    }
}
