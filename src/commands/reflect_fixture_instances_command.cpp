#include "commands/reflect_fixture_instances_command.h"

#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/set_fixture_instance_angle_command.h"
#include "model/programming/fixture_instance.h"
#include "operations/space_operations.h"

ReflectFixtureInstancesCommand::ReflectFixtureInstancesCommand(const CommandServices& services,
                                                               const Pellin::Bitvector& instances, int orientation,
                                                               double line, QUndoCommand* parent)
    : ValueSwapCommand(QString(), services, parent)
{
    const bool horizontal = orientation == Horizontal;
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto instance = Archive::findCommittedObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const QPointF& at = instance->getLocation().position;
        const QPointF mirrored = horizontal ? QPointF(2 * line - at.x(), at.y()) : QPointF(at.x(), 2 * line - at.y());
        m_changes.record(id, mirrored.x(), true, mirrored.y(), true);
        const std::int32_t angle = instance->getAngle();
        const std::int32_t turned = SetFixtureInstanceAngleCommand::wrapAngle((horizontal ? 180 : 360) - angle);
        if (turned != angle)
            m_angles[id] = turned;
    }
}

void ReflectFixtureInstancesCommand::swap()
{
    TarnelOperations::swapFixtureInstancePositions(m_changes.positions());
    for (auto& [id, angle] : m_angles) {
        const auto instance = Archive::editObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const std::int32_t previous = instance->getAngle();
        instance->setAngle(static_cast<std::uint16_t>(angle));
        angle = previous;
    }
    FixtureSamplers::refreshForSpaces(m_changes.spaces(), collected());
}
