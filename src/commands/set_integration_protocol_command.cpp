#include "commands/set_integration_protocol_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/operations/integration_protocol_operations.h"

#include <QCoreApplication>

SetIntegrationProtocolCommand::SetIntegrationProtocolCommand(std::uint32_t protocol, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetIntegrationProtocolCommand", "Set Integration Protocol"), parent),
      m_protocol(protocol), m_previous(UsageTracker::getActiveIntegration())
{
}

void SetIntegrationProtocolCommand::doRedo()
{
    VeskoOperations::setIntegrationProtocol(m_protocol);
}

void SetIntegrationProtocolCommand::doUndo()
{
    VeskoOperations::setIntegrationProtocol(m_previous);
}
