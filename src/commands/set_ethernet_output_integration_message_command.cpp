#include "commands/set_ethernet_output_integration_message_command.h"

#include "archive/typed_access.h"
#include "model/core/ethernet_output_integration_settings.h"

SetEthernetOutputIntegrationMessageCommand::SetEthernetOutputIntegrationMessageCommand(std::uint32_t sceneId,
                                                                                       const QByteArray& message,
                                                                                       QUndoCommand* parent)
    : ArchiveCommand(parent), m_sceneId(sceneId), m_message(message)
{
}

bool SetEthernetOutputIntegrationMessageCommand::isValid() const
{
    const auto settings =
        Archive::findObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId);
    return settings && settings->getSceneMessage(std::int32_t(m_sceneId)) != m_message;
}

void SetEthernetOutputIntegrationMessageCommand::apply()
{
    m_readBack.reset();
    auto settings =
        Archive::editObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId);
    if (!settings)
        return;
    m_readBack = settings->getSceneMessage(std::int32_t(m_sceneId));
    settings->setSceneMessage(std::int32_t(m_sceneId), m_message);
}

void SetEthernetOutputIntegrationMessageCommand::afterEdit()
{
    if (m_readBack)
        m_message = *m_readBack;
    m_readBack.reset();
}
