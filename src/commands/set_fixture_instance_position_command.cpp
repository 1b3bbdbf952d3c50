#include "commands/set_fixture_instance_position_command.h"

#include "commands/fixture_samplers.h"
#include "commands/mergeable_command_id.h"
#include "operations/space_operations.h"

SetFixtureInstancePositionCommand::SetFixtureInstancePositionCommand(const CommandServices& services,
                                                                     QUndoCommand* parent)
    : ValueSwapCommand(QString(), services, parent)
{
}

SetFixtureInstancePositionCommand::SetFixtureInstancePositionCommand(const CommandServices& services,
                                                                     const Pellin::Bitvector& instances, double x,
                                                                     bool xGiven, double y, bool yGiven,
                                                                     QUndoCommand* parent)
    : SetFixtureInstancePositionCommand(services, parent)
{
    for (auto id = instances.find_first(); id != Pellin::Bitvector::npos; id = instances.find_next(id))
        m_changes.record(static_cast<std::uint32_t>(id), x, xGiven, y, yGiven);
}

SetFixtureInstancePositionCommand::SetFixtureInstancePositionCommand(const CommandServices& services,
                                                                     std::uint32_t instance, double x, bool xGiven,
                                                                     double y, bool yGiven, QUndoCommand* parent)
    : SetFixtureInstancePositionCommand(services, parent)
{
    m_changes.record(instance, x, xGiven, y, yGiven);
}

int SetFixtureInstancePositionCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureInstancePositionCommand>();
}

bool SetFixtureInstancePositionCommand::mergeNext(const QUndoCommand* other)
{
    // The newer command's run already put the newest positions in place;
    // this one keeps the positions from before both.
    const auto* same = dynamic_cast<const SetFixtureInstancePositionCommand*>(other);
    return same && same->id() == id() && same->m_changes.sameInstances(m_changes);
}

void SetFixtureInstancePositionCommand::swap()
{
    TarnelOperations::swapFixtureInstancePositions(m_changes.positions());
    FixtureSamplers::refreshForSpaces(m_changes.spaces(), collected());
}
