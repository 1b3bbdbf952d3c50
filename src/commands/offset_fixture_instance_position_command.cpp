/*
 * Turns a relative move into absolute targets at construction and records them with the base
 * class, which does the rest.
 */
#include "commands/offset_fixture_instance_position_command.h"

#include "archive/typed_access.h"
#include "model/programming/fixture_instance.h"

OffsetFixtureInstancePositionCommand::OffsetFixtureInstancePositionCommand(const CommandServices& services,
                                                                           const Pellin::Bitvector& instances,
                                                                           const QPointF& delta, QUndoCommand* parent)
    : SetFixtureInstancePositionCommand(services, parent)
{
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto instance = Archive::findCommittedObject<FixtureInstance>(id);
        if (!instance)
            continue;
        // Read from the committed instance: at (100, 50), a delta of (0, -10) gives (100, 40).
        // Both coordinates are recorded even if one component of the delta is 0.
        const QPointF target = instance->getLocation().position + delta;
        recordedChanges().record(id, target.x(), true, target.y(), true);
    }
}
