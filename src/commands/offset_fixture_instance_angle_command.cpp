/*
 * Keeps one offset for the whole instance set instead of an old angle per instance, and turns back
 * by applying the opposite offset. This works because angles are taken modulo 360, so adding the
 * offset and then its negation restores each angle.
 */
#include "commands/offset_fixture_instance_angle_command.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "commands/fixture_samplers.h"
#include "commands/mergeable_command_id.h"
#include "commands/set_fixture_instance_angle_command.h"
#include "model/programming/fixture_instance.h"

#include <QCoreApplication>

OffsetFixtureInstanceAngleCommand::OffsetFixtureInstanceAngleCommand(const CommandServices& services,
                                                                     const Pellin::Bitvector& instances,
                                                                     std::int32_t offset, QUndoCommand* parent)
    : ValueSwapCommand(QCoreApplication::translate("OffsetFixtureInstanceAngleCommand", "Set Fixture Angle"),
                       services, parent)
    , m_instances(instances)
    // Only the turn modulo 360 matters; kept small so that merged offsets never overflow.
    , m_offset(SetFixtureInstanceAngleCommand::wrapAngle(offset))
{
}

int OffsetFixtureInstanceAngleCommand::id() const
{
    return Commands::mergeableCommandId<OffsetFixtureInstanceAngleCommand>();
}

bool OffsetFixtureInstanceAngleCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const OffsetFixtureInstanceAngleCommand*>(other);
    // The sets must be equal because the single offset applies to every instance in the set.
    if (!same || same->id() != id() || same->m_instances != m_instances)
        return false;
    // Both offsets have changed sign once: their sum turns back both steps.
    m_offset = SetFixtureInstanceAngleCommand::wrapAngle(std::int64_t(m_offset) + same->m_offset);
    return true;
}

void OffsetFixtureInstanceAngleCommand::swap()
{
    Pellin::Bitvector spaces = UsageTracker::Lookup::arrayBits(Space::_getArrayId());
    for (auto bit = m_instances.find_first(); bit != Pellin::Bitvector::npos; bit = m_instances.find_next(bit)) {
        const auto instance = Archive::editObject<FixtureInstance>(static_cast<Archive::ObjectId>(bit));
        if (!instance)
            continue;
        // 350 turned by 20 gives 370, which wraps to 10. The sum is formed in 64 bits and wrapped
        // before it is narrowed to the 16-bit angle.
        instance->setAngle(
            static_cast<std::uint16_t>(SetFixtureInstanceAngleCommand::wrapAngle(std::int64_t(instance->getAngle()) + m_offset)));
        Pellin::safeBitvectorSet(spaces, instance->getLocation().spaceId, false);
    }
    // The refresh comes after the loop, when all the angles have their new values.
    FixtureSamplers::refreshForSpaces(spaces, collected());
    // Negated only after the loop, since every instance must turn by the same offset.
    m_offset = SetFixtureInstanceAngleCommand::wrapAngle(-std::int64_t(m_offset));
}
