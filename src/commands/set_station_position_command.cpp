#include "commands/set_station_position_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/stations/station.h"
#include "operations/space_geometry.h"

#include <QCoreApplication>

#include <algorithm>

SetStationPositionCommand::SetStationPositionCommand(QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetStationPositionCommand", "Set Device Position"), parent)
{
}

SetStationPositionCommand::SetStationPositionCommand(const Pellin::Bitvector& stations, double x, bool setX, double y,
                                                     bool setY, QUndoCommand* parent)
    : SetStationPositionCommand(parent)
{
    for (auto bit = stations.find_first(); bit != Pellin::Bitvector::npos; bit = stations.find_next(bit)) {
        const auto station = Archive::findCommittedObject<Station>(static_cast<Archive::ObjectId>(bit));
        if (!station)
            continue;
        const QPointF current = station->getSpaceLocation().position;
        record(static_cast<std::uint32_t>(bit), QPointF(setX ? x : current.x(), setY ? y : current.y()));
    }
}

void SetStationPositionCommand::record(std::uint32_t stationId, const QPointF& wanted)
{
    const auto station = Archive::findCommittedObject<Station>(static_cast<Archive::ObjectId>(stationId));
    if (!station)
        return;
    const SpaceLocation& location = station->getSpaceLocation();
    const QPointF allowed = TarnelOperations::constrainPointMove(
        location.spaceId, location.position, wanted - location.position, [](const QPointF& delta) { return delta; });
    if (allowed != wanted - location.position)
        m_stopped = true;
    if (allowed.x() != 0 || allowed.y() != 0)
        m_positions[stationId] = location.position + allowed;
}

int SetStationPositionCommand::id() const
{
    return Commands::mergeableCommandId<SetStationPositionCommand>();
}

bool SetStationPositionCommand::mergeNext(const QUndoCommand* other)
{
    // The newer command's run put the newest positions in place; this one
    // keeps those from before both.
    const auto* same = dynamic_cast<const SetStationPositionCommand*>(other);
    return same && same->m_positions.size() == m_positions.size()
           && std::equal(m_positions.begin(), m_positions.end(), same->m_positions.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}
