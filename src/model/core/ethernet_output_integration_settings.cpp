#include "model/core/ethernet_output_integration_settings.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/ethernet_output_scene_message.h"

#include <algorithm>

namespace {

// A stored message entry: its begin tag, the scene id and the byte array's length.
constexpr quint64 MinStoredMessageSize = 2 + 4 + 4;

} // namespace

QString EthernetOutputIntegrationSettings::transportProtocolName(std::uint8_t protocol)
{
    switch (protocol) {
    case Udp:
        return QStringLiteral("UDP");
    case Tcp:
        return QStringLiteral("TCP");
    default:
        return QString();
    }
}

QByteArray EthernetOutputIntegrationSettings::getSceneMessage(std::int32_t sceneId) const
{
    for (const EthernetOutputSceneMessage& entry : m_sceneMessages) {
        if (entry.sceneId == sceneId)
            return entry.message;
    }
    return QByteArray();
}

void EthernetOutputIntegrationSettings::setSceneMessage(std::int32_t sceneId, const QByteArray& message)
{
    const auto found = std::find_if(m_sceneMessages.begin(), m_sceneMessages.end(),
                                    [sceneId](const EthernetOutputSceneMessage& entry) { return entry.sceneId == sceneId; });
    if (found == m_sceneMessages.end()) {
        if (!message.isEmpty())
            m_sceneMessages.emplace_back(sceneId, message);
    } else if (message.isEmpty()) {
        m_sceneMessages.erase(found);
    } else {
        found->message = message;
    }
}

void EthernetOutputIntegrationSettings::removeSceneMessages(const Pellin::Bitvector& sceneIds)
{
    std::erase_if(m_sceneMessages, [&sceneIds](const EthernetOutputSceneMessage& entry) {
        return entry.sceneId >= 0 && Pellin::safeBitvectorTest(sceneIds, static_cast<std::uint32_t>(entry.sceneId));
    });
}

void EthernetOutputIntegrationSettings::load(Archive::InStream& in)
{
    in >> m_enabled >> m_deviceAddress >> m_devicePort >> m_transportProtocol;
    m_sceneMessages.clear();
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinStoredMessageSize);
    m_sceneMessages.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        EthernetOutputSceneMessage entry;
        Archive::readRecord(in, entry);
        m_sceneMessages.push_back(std::move(entry));
    }
    in.endTag(Archive::TagVector);
}

void EthernetOutputIntegrationSettings::save(Archive::OutStream& out) const
{
    out << m_enabled << m_deviceAddress << m_devicePort << m_transportProtocol;
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_sceneMessages.size());
    for (const EthernetOutputSceneMessage& entry : m_sceneMessages)
        Archive::writeRecord(out, entry);
    out.endTag(Archive::TagVector);
}
