#include "commands/set_dali_integration_intensity_master_command.h"

#include "archive/typed_access.h"
#include "model/interfaces/dali_integration_settings.h"

#include <QCoreApplication>

SetDaliIntegrationIntensityMasterCommand::SetDaliIntegrationIntensityMasterCommand(std::int32_t interfaceNumber,
                                                                                   std::uint32_t group,
                                                                                   std::int32_t spaceId,
                                                                                   QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetDaliIntegrationIntensityMasterCommand",
                                                 "Set DALI integration intensity master"),
                     parent),
      m_interface(interfaceNumber), m_group(group), m_value(spaceId)
{
}

bool SetDaliIntegrationIntensityMasterCommand::isValid() const
{
    const auto settings = Archive::findObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    return settings && m_group < DaliIntegrationSettings::GroupCount &&
           settings->intensityMaster(std::uint32_t(m_interface), std::uint8_t(m_group)) != m_value;
}

void SetDaliIntegrationIntensityMasterCommand::apply()
{
    m_readBack.reset();
    auto settings = Archive::editObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    if (!settings)
        return;
    const auto interfaceId = std::uint32_t(m_interface);
    const auto group = std::uint8_t(m_group);
    m_readBack = settings->intensityMaster(interfaceId, group);
    settings->setIntensityMaster(interfaceId, group, m_value);
}

void SetDaliIntegrationIntensityMasterCommand::afterEdit()
{
    if (m_readBack)
        m_value = *m_readBack;
    m_readBack.reset();
}
