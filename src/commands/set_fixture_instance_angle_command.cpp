#include "commands/set_fixture_instance_angle_command.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "commands/fixture_samplers.h"
#include "commands/mergeable_command_id.h"
#include "model/programming/fixture_instance.h"

#include <QCoreApplication>

SetFixtureInstanceAngleCommand::SetFixtureInstanceAngleCommand(const CommandServices& services,
                                                               const Pellin::Bitvector& instances,
                                                               std::int32_t angle, QUndoCommand* parent)
    : ValueSwapCommand(QCoreApplication::translate("SetFixtureInstanceAngleCommand", "Set Fixture Angle"), services,
                       parent)
{
    const std::int32_t wanted = wrapAngle(angle);
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto instance = Archive::findCommittedObject<FixtureInstance>(id);
        if (instance && instance->getAngle() != wanted)
            m_angles[id] = wanted;
    }
}

std::int32_t SetFixtureInstanceAngleCommand::wrapAngle(std::int64_t degrees)
{
    return static_cast<std::int32_t>(((degrees % 360) + 360) % 360);
}

int SetFixtureInstanceAngleCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureInstanceAngleCommand>();
}

bool SetFixtureInstanceAngleCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetFixtureInstanceAngleCommand*>(other);
    return same && same->id() == id() && same->m_angles.size() == m_angles.size()
           && std::equal(m_angles.begin(), m_angles.end(), same->m_angles.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}

void SetFixtureInstanceAngleCommand::swap()
{
    Pellin::Bitvector spaces = UsageTracker::Lookup::arrayBits(Space::_getArrayId());
    for (auto& [id, angle] : m_angles) {
        const auto instance = Archive::editObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const std::int32_t previous = instance->getAngle();
        instance->setAngle(static_cast<std::uint16_t>(angle));
        angle = previous;
        Pellin::safeBitvectorSet(spaces, instance->getLocation().spaceId, false);
    }
    FixtureSamplers::refreshForSpaces(spaces, collected());
}
