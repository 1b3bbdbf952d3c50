#pragma once

// Sets any of the MQTT integration's seven settings (broker host and port,
// SSL/TLS, certificate validation, user name, password, topic root) as one
// undo step. The caller fills only the values it wants to set; the others are
// left as stored. Each run exchanges the held values with the stored ones, so
// undo and redo are the same step. Refused when no held value differs from
// the stored one (texts compare case-sensitively).
//
// The password is a secret: the command's text and failure reports never
// carry it.

#include "pellin_widgets/app/archive_command.h"

#include <QString>

#include <cstdint>
#include <optional>

class MqttIntegrationSettings;

class ConfigureMqttIntegrationCommand : public ArchiveCommand
{
public:
    explicit ConfigureMqttIntegrationCommand(QUndoCommand* parent = nullptr);
    ~ConfigureMqttIntegrationCommand() override;

    void setBrokerAddress(const QString& address) { m_values.brokerAddress = address; }
    void setBrokerPort(std::uint16_t port) { m_values.brokerPort = port; }
    void setUseSsl(bool use) { m_values.useSsl = use; }
    void setValidateCertificates(bool validate) { m_values.validateCertificates = validate; }
    void setUsername(const QString& username) { m_values.username = username; }
    void setPassword(const QString& password) { m_values.password = password; }
    void setTopicRoot(const QString& topicRoot) { m_values.topicRoot = topicRoot; }

    bool isValid() const override;

protected:
    void doRedo() override { apply(); }
    void doUndo() override { apply(); }
    void afterEdit() override;
    void onEditFailure() override { m_readBack.reset(); }

private:
    struct Values
    {
        std::optional<QString> brokerAddress;
        std::optional<std::uint16_t> brokerPort;
        std::optional<bool> useSsl;
        std::optional<bool> validateCertificates;
        std::optional<QString> username;
        std::optional<QString> password;
        std::optional<QString> topicRoot;
    };

    void apply();
    // The present values written into the settings; what they replaced.
    static Values exchange(const Values& values, MqttIntegrationSettings& settings);

    Values m_values;
    // What the running edit replaced; the held values once it commits, so a
    // failed run leaves the command as it was.
    std::optional<Values> m_readBack;
};
