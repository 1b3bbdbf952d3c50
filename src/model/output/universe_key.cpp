/*
 * Builds RDM universe keys from output addresses, shows them as text, orders them and streams
 * them. A key is self-contained: for node outputs fromAddress looks the device up once and packs
 * its type, number and port into the key, and toString and port later unpack those bytes without
 * the database.
 */
#include "model/output/universe_key.h"

#include "archive/object_base.h"
#include "model/core/remote_device.h"
#include "model/interfaces/object_lookup.h"
#include "model/output/universe.h"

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

// Index 0 is the lowest byte: byteOf(0x0302006D, 2) is 2.
std::uint8_t byteOf(std::uint32_t value, int index)
{
    return static_cast<std::uint8_t>(value >> (8 * index));
}

} // namespace

namespace Rdm {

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
        // Type 109, device number 2 and port 3 pack to 0x0302006D. Only the low byte of the port
        // has room.
        return UniverseKey(JdzKind, device->getType() | (std::uint32_t(device->getNumber()) << 16)
                                        | (std::uint32_t(address.getPort() & 0xFF) << 24));
    }
    default:
        return {};
    }
}

// Outputs are stored from 0 and shown from 1, Art-Net universes are shown as stored. The packed
// 0x0302006D reads "JDZ 20 number 2, output 4".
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

std::uint32_t UniverseKey::port() const
{
    switch (m_kind) {
    case DmxKind:
    case ArtNetKind:
        return m_number;
    case JdzKind:
        return byteOf(m_number, 3);
    default:
        return 0;
    }
}

// Kind -1 becomes 65535 as unsigned, which puts it after 128.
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

// Reads in the order operator<< writes. The kind is taken over as it comes, so isValid has to tell
// whether it is a known one; the cast back to unsigned restores numbers above 0x7FFFFFFF.
QDataStream& operator>>(QDataStream& stream, UniverseKey& key)
{
    qint16 kind = 0;
    qint32 number = 0;
    stream >> kind >> number;
    key = UniverseKey(kind, static_cast<std::uint32_t>(number));
    return stream;
}

} // namespace Rdm
