#include "model/output/universe_key_helper.h"

#include "archive/object_base.h"
#include "model/core/remote_device.h"
#include "model/interfaces/object_lookup.h"
#include "model/output/universe.h"
#include "model/output/universe_key.h"

#include <QByteArray>
#include <QDataStream>

#include <cstdio>

namespace {

// The DMX ports of the node types RDM keys name: JDZ 20, JDZ 10 and QVN W4.
int nodeDmxPortCount(std::uint8_t hardwareType)
{
    switch (hardwareType) {
    case 109:
        return 20;
    case 110:
        return 10;
    case 114:
        return 4;
    default:
        return 0;
    }
}

std::uint8_t byteOf(std::uint32_t value, int index)
{
    return static_cast<std::uint8_t>(value >> (8 * index));
}

} // namespace

namespace Rdm {
namespace Detail {

UniverseKey UniverseKeyHelper::createDmx(std::uint32_t output)
{
    return UniverseKey(UniverseKey::DmxKind, output);
}

UniverseKey UniverseKeyHelper::createArtnet(std::uint32_t universe)
{
    return UniverseKey(UniverseKey::ArtNetKind, universe);
}

UniverseKey UniverseKeyHelper::createJdzOfType(std::uint8_t hardwareType, std::uint8_t deviceNumber,
                                               std::uint8_t output)
{
    return UniverseKey(UniverseKey::JdzKind,
                       hardwareType | (std::uint32_t(deviceNumber) << 16) | (std::uint32_t(output) << 24));
}

std::uint32_t UniverseKeyHelper::getPort(const UniverseKey& key)
{
    switch (key.m_kind) {
    case UniverseKey::DmxKind:
    case UniverseKey::ArtNetKind:
        return key.m_number;
    case UniverseKey::JdzKind:
        return byteOf(key.m_number, 3);
    default:
        return 0;
    }
}

void UniverseKeyHelper::setPort(UniverseKey& key, std::uint32_t port)
{
    switch (key.m_kind) {
    case UniverseKey::DmxKind:
    case UniverseKey::ArtNetKind:
        key.m_number = port;
        break;
    case UniverseKey::JdzKind:
        key.m_number = (key.m_number & 0x00FFFFFFu) | ((port & 0xFF) << 24);
        break;
    default:
        break;
    }
}

} // namespace Detail

UniverseKey UniverseKey::fromAddress(const Universe::Address& address)
{
    switch (address.getProtocol()) {
    case OutputProtocol::Dmx:
        return UniverseKey(DmxKind, address.getUniverseNumber());
    case OutputProtocol::ArtNet:
        return UniverseKey(ArtNetKind, address.getUniverseNumber());
    case OutputProtocol::JdzDmx: {
        const Archive::ConstObjectPtr<RemoteDevice> device = Tarnel::lookUpCurrent<RemoteDevice>(address.getNodeId());
        if (!device)
            return {};
        return UniverseKey(JdzKind, device->getType() | (std::uint32_t(device->getNumber()) << 16)
                                        | (std::uint32_t(address.getPort() & 0xFF) << 24));
    }
    default:
        return {};
    }
}

QByteArray UniverseKey::toString() const
{
    char text[36];
    switch (m_kind) {
    case DmxKind:
        std::snprintf(text, sizeof text, "DMX output %d", static_cast<int>(m_number + 1));
        break;
    case ArtNetKind:
        std::snprintf(text, sizeof text, "Art-Net universe %d", static_cast<int>(m_number));
        break;
    case JdzKind:
        std::snprintf(text, sizeof text, "JDZ %d number %d, output %d", nodeDmxPortCount(byteOf(m_number, 0)),
                      byteOf(m_number, 2), byteOf(m_number, 3) + 1);
        break;
    default:
        std::snprintf(text, sizeof text, "unknown universe");
        break;
    }
    return QByteArray(text);
}

bool UniverseKey::operator<(const UniverseKey& other) const
{
    const auto kind = static_cast<std::uint16_t>(m_kind);
    const auto otherKind = static_cast<std::uint16_t>(other.m_kind);
    if (kind != otherKind)
        return kind < otherKind;
    return m_number < other.m_number;
}

QDataStream& operator<<(QDataStream& stream, const UniverseKey& key)
{
    return stream << qint16(key.getKind()) << static_cast<qint32>(key.getNumber());
}

QDataStream& operator>>(QDataStream& stream, UniverseKey& key)
{
    qint16 kind = 0;
    qint32 number = 0;
    stream >> kind >> number;
    key = UniverseKey(kind, static_cast<std::uint32_t>(number));
    return stream;
}

} // namespace Rdm
