/*
 * Swaps the held optional values with the stored settings, one field at a time. A run goes through
 * apply, which writes the fields and parks what they replaced, and then afterEdit, which makes the
 * parked values the held ones for the next run. The validity check goes over the same seven
 * fields, so a command that would change nothing is refused.
 */
#include "commands/configure_mqtt_integration_command.h"

#include "archive/typed_access.h"
#include "model/core/mqtt_integration_settings.h"

#include <QCoreApplication>

namespace {

// The stored value when the command holds one, for comparing.
template <class T, class Getter>
bool differs(const std::optional<T>& value, const MqttIntegrationSettings& settings, Getter getter)
{
    // An absent value counts as no difference, so a field the caller never set cannot make the
    // command valid.
    return value && !(*value == (settings.*getter)());
}

template <class T, class Getter, class Setter>
void swapField(const std::optional<T>& value, std::optional<T>& old, MqttIntegrationSettings& settings, Getter getter,
               Setter setter)
{
    // The old value stays absent too, so the same fields take part in every later undo and redo.
    if (!value)
        return;
    // Read before the setter overwrites it. With 8883 held and 1883 stored, old becomes 1883 and
    // the settings get 8883; the next run swaps them back.
    old = T((settings.*getter)());
    (settings.*setter)(*value);
}

} // namespace

ConfigureMqttIntegrationCommand::ConfigureMqttIntegrationCommand(QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("ConfigureMqttIntegrationCommand", "Configure MQTT integration"),
                     parent)
{
}

ConfigureMqttIntegrationCommand::~ConfigureMqttIntegrationCommand() = default;

bool ConfigureMqttIntegrationCommand::isValid() const
{
    const auto settings = Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId);
    if (!settings)
        return false;
    const MqttIntegrationSettings& s = *settings;
    return differs(m_values.brokerAddress, s, &MqttIntegrationSettings::getBrokerAddress) ||
           differs(m_values.brokerPort, s, &MqttIntegrationSettings::getBrokerPort) ||
           differs(m_values.useSsl, s, &MqttIntegrationSettings::getUseTls) ||
           differs(m_values.validateCertificates, s, &MqttIntegrationSettings::getValidateCertificates) ||
           differs(m_values.username, s, &MqttIntegrationSettings::getUsername) ||
           differs(m_values.password, s, &MqttIntegrationSettings::getPassword) ||
           differs(m_values.topicRoot, s, &MqttIntegrationSettings::getTopicRoot);
}

ConfigureMqttIntegrationCommand::Values ConfigureMqttIntegrationCommand::exchange(const Values& values,
                                                                                  MqttIntegrationSettings& s)
{
    using M = MqttIntegrationSettings;
    Values old;
    swapField(values.brokerAddress, old.brokerAddress, s, &M::getBrokerAddress, &M::setBrokerAddress);
    swapField(values.brokerPort, old.brokerPort, s, &M::getBrokerPort, &M::setBrokerPort);
    swapField(values.useSsl, old.useSsl, s, &M::getUseTls, &M::setUseTls);
    swapField(values.validateCertificates, old.validateCertificates, s, &M::getValidateCertificates,
              &M::setValidateCertificates);
    swapField(values.username, old.username, s, &M::getUsername, &M::setUsername);
    swapField(values.password, old.password, s, &M::getPassword, &M::setPassword);
    swapField(values.topicRoot, old.topicRoot, s, &M::getTopicRoot, &M::setTopicRoot);
    return old;
}

void ConfigureMqttIntegrationCommand::apply()
{
    // Cleared first: if the settings object cannot be opened, afterEdit finds nothing parked and
    // the held values stay as they are.
    m_readBack.reset();
    if (auto settings = Archive::editObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId))
        m_readBack = exchange(m_values, *settings);
}

void ConfigureMqttIntegrationCommand::afterEdit()
{
    if (m_readBack)
        m_values = std::move(*m_readBack);
    m_readBack.reset();
}
