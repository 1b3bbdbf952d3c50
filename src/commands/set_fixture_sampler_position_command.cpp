#include "commands/set_fixture_sampler_position_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"

#include <QCoreApplication>

namespace {

constexpr unsigned SetFixtureSamplerPositionCommandFields = FixtureSamplerCommand::Position;

} // namespace

SetFixtureSamplerPositionCommand::SetFixtureSamplerPositionCommand(std::uint32_t samplerId, const QPointF& position)
    : FixtureSamplerCommand(QCoreApplication::translate("QObject", "Set Fixture Sampler Position"))
    , m_samplerId(samplerId)
{
    m_values.position = position;
}

bool SetFixtureSamplerPositionCommand::isValid() const
{
    return isFinite(m_values, SetFixtureSamplerPositionCommandFields)
           && !hasGeometry(m_samplerId, m_values, SetFixtureSamplerPositionCommandFields)
           && Archive::findCommittedObject<FixtureSampler>(m_samplerId);
}

int SetFixtureSamplerPositionCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureSamplerPositionCommand>();
}

bool SetFixtureSamplerPositionCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetFixtureSamplerPositionCommand*>(other);
    return same && same->m_samplerId == m_samplerId;
}

void SetFixtureSamplerPositionCommand::doRedo()
{
    swapGeometry(m_samplerId, m_values, SetFixtureSamplerPositionCommandFields, m_wasExplicit, false);
    rebuild(m_samplerId);
}

void SetFixtureSamplerPositionCommand::doUndo()
{
    swapGeometry(m_samplerId, m_values, SetFixtureSamplerPositionCommandFields, m_wasExplicit, true);
    rebuild(m_samplerId);
}
