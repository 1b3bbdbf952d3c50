#pragma once

// One device (IPv4 address, port, transport protocol) and the messages it
// is sent, at most one per scene, in the order they were first set.

#include "archive/object_base.h"
#include "model/core/ethernet_output_scene_message.h"
#include "model/core/project_arrays.h"
#include "pellin_core/id_set.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class EthernetOutputIntegrationSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(770)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 25;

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
