#include "commands/set_dali_integration_scene_recall_command.h"

#include "archive/typed_access.h"
#include "model/interfaces/dali_integration_settings.h"

#include <QCoreApplication>

SetDaliIntegrationSceneRecallCommand::SetDaliIntegrationSceneRecallCommand(std::int32_t interfaceNumber,
                                                                           std::uint32_t group, std::int32_t arrayId,
                                                                           std::int32_t objectId, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetDaliIntegrationSceneRecallCommand",
                                                 "Set DALI integration scene recall target"),
                     parent),
      m_interface(interfaceNumber), m_group(group), m_target(arrayId, objectId)
{
}

bool SetDaliIntegrationSceneRecallCommand::isValid() const
{
    const auto settings = Archive::findObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    return settings && m_group < DaliIntegrationSettings::GroupCount &&
           settings->sceneRecallTarget(std::uint32_t(m_interface), std::uint8_t(m_group)) != m_target;
}

void SetDaliIntegrationSceneRecallCommand::apply()
{
    m_readBack.reset();
    auto settings = Archive::editObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    if (!settings)
        return;
    const auto interfaceId = std::uint32_t(m_interface);
    const auto group = std::uint8_t(m_group);
    m_readBack = settings->sceneRecallTarget(interfaceId, group);
    settings->setSceneRecallTarget(interfaceId, group, m_target.first, m_target.second);
}

void SetDaliIntegrationSceneRecallCommand::afterEdit()
{
    if (m_readBack)
        m_target = *m_readBack;
    m_readBack.reset();
}
