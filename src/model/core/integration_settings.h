#pragma once

// The settings of two of the project's integrations with outside systems,
// both project singletons of object array 0: the MQTT integration (object 24)
// and the Ethernet Output integration (object 25).

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "pellin_core/id_set.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The bytes the Ethernet Output integration sends when a scene is recalled.
// Stream form: int32 scene id, byte array; the owner frames it with tag 771.
class EthernetOutputSceneMessage
{
public:
    ARCHIVE_RECORD_CODE(EthernetOutputSceneMessage, 771)

    EthernetOutputSceneMessage() = default;
    EthernetOutputSceneMessage(std::int32_t sceneId, QByteArray message)
        : sceneId(sceneId)
        , message(std::move(message))
    {
    }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const EthernetOutputSceneMessage&) const = default;

    // A scene, object array 48.
    std::int32_t sceneId = -1;
    QByteArray message;
};

// One device (IPv4 address, port, transport protocol) and the messages it
// is sent, at most one per scene, in the order they were first set.
class EthernetOutputIntegrationSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(770)

    // Stored as one byte; a stored value other than these is kept as read.
    enum TransportProtocol : std::uint8_t {
        Udp = 0,
        Tcp = 1,
    };
    // "UDP" or "TCP"; empty for any other value.
    static QString transportProtocolName(std::uint8_t protocol);

    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<EthernetOutputIntegrationSettings>(*this);
    }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The first octet in the most significant byte.
    std::uint32_t getDeviceAddress() const { return m_deviceAddress; }
    void setDeviceAddress(std::uint32_t address) { m_deviceAddress = address; }
    std::uint16_t getDevicePort() const { return m_devicePort; }
    void setDevicePort(std::uint16_t port) { m_devicePort = port; }
    std::uint8_t getTransportProtocol() const { return m_transportProtocol; }
    void setTransportProtocol(std::uint8_t protocol) { m_transportProtocol = protocol; }

    const std::vector<EthernetOutputSceneMessage>& getSceneMessages() const { return m_sceneMessages; }
    // The message of the first entry for the scene; empty when there is none.
    QByteArray getSceneMessage(std::int32_t sceneId) const;
    // A message replaces the scene's entry in place, or joins at the end; an
    // empty message removes the scene's entry.
    void setSceneMessage(std::int32_t sceneId, const QByteArray& message);
    // Removes the entries of every scene in the set; the others keep their order.
    void removeSceneMessages(const Pellin::Bitvector& sceneIds);

    // bool enabled, uint32 address, uint16 port, uint8 protocol, then the
    // messages as a growable array of records framed by tag 771. Stored
    // entries are kept as read, duplicates and empty messages included.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    bool m_enabled = false;
    std::uint32_t m_deviceAddress = 0;
    std::uint16_t m_devicePort = 1024;
    std::uint8_t m_transportProtocol = Udp;
    std::vector<EthernetOutputSceneMessage> m_sceneMessages;
};

// The MQTT broker the project talks to, the security and credentials of the
// connection and the root of the topics.
//
// The password is a secret: it is kept for the connection and the project
// file only, and nothing here prints or describes it.
class MqttIntegrationSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(756)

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
    const QString& getPassword() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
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
    // so it loads with validation off.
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
    QString m_password;
    QString m_topicRoot;
};
