#include "commands/set_fixture_sampler_rect_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"

#include <QCoreApplication>

namespace {

constexpr unsigned SetFixtureSamplerRectCommandFields = FixtureSamplerCommand::Position | FixtureSamplerCommand::Size;

} // namespace

SetFixtureSamplerRectCommand::SetFixtureSamplerRectCommand(std::uint32_t samplerId, const QPointF& position,
                                                           const QSizeF& size)
    : FixtureSamplerCommand(QCoreApplication::translate("QObject", "Set Fixture Sampler Size"))
    , m_samplerId(samplerId)
{
    m_values.position = position;
    m_values.size = size;
}

bool SetFixtureSamplerRectCommand::isValid() const
{
    return isFinite(m_values, SetFixtureSamplerRectCommandFields)
           && !hasGeometry(m_samplerId, m_values, SetFixtureSamplerRectCommandFields)
           && Archive::findCommittedObject<FixtureSampler>(m_samplerId);
}

int SetFixtureSamplerRectCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureSamplerRectCommand>();
}

bool SetFixtureSamplerRectCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetFixtureSamplerRectCommand*>(other);
    return same && same->m_samplerId == m_samplerId;
}

void SetFixtureSamplerRectCommand::doRedo()
{
    swapGeometry(m_samplerId, m_values, SetFixtureSamplerRectCommandFields, m_wasExplicit, false);
    rebuild(m_samplerId);
}

void SetFixtureSamplerRectCommand::doUndo()
{
    swapGeometry(m_samplerId, m_values, SetFixtureSamplerRectCommandFields, m_wasExplicit, true);
    rebuild(m_samplerId);
}
