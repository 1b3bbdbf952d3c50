#include "models/integration_meta_data.h"

IntegrationMetaData::IntegrationMetaData(QObject* parent)
    : QObject(parent)
{
}

IntegrationMetaData::~IntegrationMetaData() = default;

void IntegrationMetaData::onSimpleEthernetApiSettingsChanged()
{
    emit summaryChanged(SimpleEthernetApi);
}

void IntegrationMetaData::onDaliIntegrationSettingsChanged()
{
    emit summaryChanged(DaliIntegration);
}

void IntegrationMetaData::onBrisadConfigDataChanged()
{
    emit summaryChanged(BrisadConfiguration);
}

void IntegrationMetaData::onMqttIntegrationSettingsChanged()
{
    emit summaryChanged(MqttIntegration);
}

void IntegrationMetaData::onEthernetOutputIntegrationSettingsChanged()
{
    emit summaryChanged(EthernetOutput);
}

void IntegrationMetaData::onProjectPropertiesChanged()
{
    emit summaryChanged(MqttIntegration);
}
