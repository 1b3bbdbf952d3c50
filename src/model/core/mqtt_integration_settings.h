#pragma once

// The MQTT broker the project talks to, the security and credentials of the
// connection and the root of the topics.
//
// The password is a secret: it is kept scrambled (in memory and in the
// project file alike) and nothing here prints or describes it. Only a stream
// told to write secrets readable (the copy for a controller, which logs in
// to the broker with it) carries it readable.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/scrambled_secret.h"

#include <QString>

#include <cstdint>

class MqttIntegrationSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(756)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 24;

    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<MqttIntegrationSettings>(*this);
    }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const QString& getBrokerAddress() const { return m_brokerAddress; }
    void setBrokerAddress(const QString& address) { m_brokerAddress = address; }
    std::uint16_t getBrokerPort() const { return m_brokerPort; }
    void setBrokerPort(std::uint16_t port) { m_brokerPort = port; }
    bool getUseTls() const { return m_useTls; }
    void setUseTls(bool useTls) { m_useTls = useTls; }
    // Meaningful only while TLS is used.
    bool getValidateCertificates() const { return m_validateCertificates; }
    void setValidateCertificates(bool validate) { m_validateCertificates = validate; }
    const QString& getUsername() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }
    QString getPassword() const { return m_password.text(); }
    void setPassword(const QString& password) { m_password.setText(password); }
    bool hasPassword() const { return !m_password.isEmpty(); }
    const QString& getTopicRoot() const { return m_topicRoot; }
    void setTopicRoot(const QString& topicRoot) { m_topicRoot = topicRoot; }

    // What the editor accepts as a topic root: no slash, plus sign or number
    // sign, no control characters or spaces (U+0000 to U+0020) and nothing
    // from U+0080 to U+00FF.
    static bool isValidTopicRoot(const QString& topicRoot);

    // bool enabled, string address, uint16 port, bool TLS, bool certificate
    // validation, strings username, password, topic root. Data older than
    // archive version 787 has no certificate flag: it was never validated,
    // so it loads with validation off. The password string holds the
    // scrambled secret's stored form (ScrambledSecret), or the readable
    // password of an older file or of the copy for a controller.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    bool m_enabled = false;
    QString m_brokerAddress;
    std::uint16_t m_brokerPort = 1883;
    bool m_useTls = false;
    // New settings validate certificates once TLS is switched on.
    bool m_validateCertificates = true;
    QString m_username;
    ScrambledSecret m_password;
    QString m_topicRoot;
};
