#include "commands/set_space_position_command.h"

#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/mergeable_command_id.h"
#include "commands/space_points.h"
#include "model/core/space.h"
#include "operations/space_geometry.h"

#include <QObject>

#include <cmath>

SetSpacePositionCommand::SetSpacePositionCommand(const TarnelOperations::PositionMap& positions,
                                                 const CommandServices& services, QUndoCommand* parent)
    : ValueSwapCommand(QObject::tr("Set Space Position"), services, parent)
    , m_positions(positions)
{
}

SetSpacePositionCommand::SetSpacePositionCommand(const Pellin::Bitvector& spaces, std::optional<double> x,
                                                 std::optional<double> y, const CommandServices& services,
                                                 QUndoCommand* parent)
    : ValueSwapCommand(QObject::tr("Set Space Position"), services, parent)
{
    const auto identity = [](const QPointF& move) { return move; };
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        const auto space = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(id));
        if (!space || id == 0)
            continue;
        const QPointF current = space->getLocation().position;
        const QPointF target(x.value_or(current.x()), y.value_or(current.y()));
        if (!std::isfinite(target.x()) || !std::isfinite(target.y()))
            continue;
        const QPointF move = TarnelOperations::constrainSpaceMove(*space, target - current, identity);
        if (!SpacePoints::samePoint(current + move, target))
            m_stopped = true;
        if (!move.isNull())
            m_positions[static_cast<std::uint32_t>(id)] = current + move;
    }
}

int SetSpacePositionCommand::id() const
{
    return Commands::mergeableCommandId<SetSpacePositionCommand>();
}

bool SetSpacePositionCommand::mergeNext(const QUndoCommand* other)
{
    // The newer command's positions are already in the spaces; this one
    // keeps the positions from before both.
    const auto* same = dynamic_cast<const SetSpacePositionCommand*>(other);
    return same && same->m_positions.size() == m_positions.size()
        && std::equal(m_positions.begin(), m_positions.end(), same->m_positions.begin(),
                      [](const auto& a, const auto& b) { return a.first == b.first; });
}

bool SetSpacePositionCommand::isValid() const
{
    for (auto entry = m_positions.begin(); entry != m_positions.end();) {
        const auto space = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(entry->first));
        const bool keep = space && entry->first != 0
            && TarnelOperations::hasUsableOutlinePoints(QPolygonF(QList<QPointF>{entry->second}))
            && !SpacePoints::samePoint(entry->second, space->getLocation().position);
        entry = keep ? std::next(entry) : m_positions.erase(entry);
    }
    return !m_positions.empty();
}

void SetSpacePositionCommand::swap()
{
    TarnelOperations::swapSpacePositions(m_positions);
    Pellin::Bitvector moved;
    for (const auto& [spaceId, position] : m_positions)
        Pellin::safeBitvectorSet(moved, spaceId, true);
    FixtureSamplers::refreshForSpaces(moved, collected());
}
