#include "commands/set_fixture_sampler_angle_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"

#include <QCoreApplication>

#include <cmath>

SetFixtureSamplerAngleCommand::SetFixtureSamplerAngleCommand(const Pellin::Bitvector& samplers, double angle)
    : FixtureSamplerCommand(QCoreApplication::translate("QObject", "Set Fixture Sampler Angle"))
{
    if (!std::isfinite(angle))
        return;
    FixtureSamplerGeometry wanted;
    wanted.angle = angle;
    for (auto bit = samplers.find_first(); bit != Pellin::Bitvector::npos; bit = samplers.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        if (!Archive::findCommittedObject<FixtureSampler>(id) || hasGeometry(id, wanted, Angle))
            continue;
        m_angles[id] = Entry{angle, true};
    }
}

bool SetFixtureSamplerAngleCommand::isValid() const
{
    return !m_angles.empty();
}

int SetFixtureSamplerAngleCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureSamplerAngleCommand>();
}

bool SetFixtureSamplerAngleCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetFixtureSamplerAngleCommand*>(other);
    return same && same->m_angles.size() == m_angles.size()
           && std::equal(m_angles.begin(), m_angles.end(), same->m_angles.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}

void SetFixtureSamplerAngleCommand::doRedo()
{
    run(false);
}

void SetFixtureSamplerAngleCommand::doUndo()
{
    run(true);
}

void SetFixtureSamplerAngleCommand::run(bool undo)
{
    for (auto& [id, entry] : m_angles) {
        FixtureSamplerGeometry held;
        held.angle = entry.angle;
        swapGeometry(id, held, Angle, entry.wasExplicit, undo);
        entry.angle = held.angle;
        rebuild(id);
    }
}
