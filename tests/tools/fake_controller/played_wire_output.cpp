#include "played_wire_output.h"

#include "model/output/universe.h"
#include "output/live_output_frame.h"

#include <QHostAddress>

#include <cstring>

namespace {

std::uint16_t uint16At(const std::uint8_t* bytes, int offset)
{
    return std::uint16_t((bytes[offset] << 8) | bytes[offset + 1]);
}

std::uint32_t uint32At(const std::uint8_t* bytes, int offset)
{
    return (std::uint32_t(uint16At(bytes, offset)) << 16) | uint16At(bytes, offset + 2);
}

void putBig16(QByteArray& packet, int offset, std::uint16_t value)
{
    packet[offset] = char(value >> 8);
    packet[offset + 1] = char(value & 0xFF);
}

void putLittle16(QByteArray& packet, int offset, std::uint16_t value)
{
    packet[offset] = char(value & 0xFF);
    packet[offset + 1] = char(value >> 8);
}

void putLittle32(QByteArray& packet, int offset, std::uint32_t value)
{
    putLittle16(packet, offset, std::uint16_t(value & 0xFFFF));
    putLittle16(packet, offset + 2, std::uint16_t(value >> 16));
}

// E1.31: root layer (38 bytes), framing layer (77), DMP layer (10) and the
// start code before the 512 slots.
constexpr int SacnPacketSize = 638;
constexpr int SacnUniverseOffset = 113;
constexpr int SacnValuesOffset = 126;
constexpr std::uint16_t HighestSacnUniverse = 63999;

constexpr int ArtDmxHeader = 18;
constexpr int KinetHeaderV1 = 21;
constexpr int KinetHeaderV2 = 24;

} // namespace

PlayedWireOutput::PlayedWireOutput(std::uint16_t port)
    : m_port(port)
{
}

QByteArray PlayedWireOutput::sacnPacket(std::uint16_t universe, const std::uint8_t* values, std::uint8_t sequence)
{
    QByteArray packet(SacnPacketSize, '\0');
    putBig16(packet, 0, 0x0010);
    std::memcpy(packet.data() + 4, "ASC-E1.17\0\0\0", 12);
    putBig16(packet, 16, std::uint16_t(0x7000 | (SacnPacketSize - 16)));
    packet[21] = 0x04; // VECTOR_ROOT_E131_DATA
    std::memcpy(packet.data() + 22, "Kivorra played 01", 16); // the CID
    putBig16(packet, 38, std::uint16_t(0x7000 | (SacnPacketSize - 38)));
    packet[43] = 0x02; // VECTOR_E131_DATA_PACKET
    std::memcpy(packet.data() + 44, "Kivorra played controller", 25);
    packet[108] = char(100); // priority
    packet[111] = char(sequence);
    putBig16(packet, SacnUniverseOffset, universe);
    putBig16(packet, 115, std::uint16_t(0x7000 | (SacnPacketSize - 115)));
    packet[117] = 0x02; // VECTOR_DMP_SET_PROPERTY
    packet[118] = char(0xA1);
    putBig16(packet, 121, 0x0001);
    putBig16(packet, 123, Slots + 1);
    std::memcpy(packet.data() + SacnValuesOffset, values, Slots);
    return packet;
}

QByteArray PlayedWireOutput::artDmxPacket(std::uint16_t portAddress, const std::uint8_t* values, std::uint8_t sequence)
{
    QByteArray packet(ArtDmxHeader + Slots, '\0');
    std::memcpy(packet.data(), "Art-Net\0", 8);
    putLittle16(packet, 8, 0x5000); // OpDmx
    packet[11] = 14; // protocol version
    packet[12] = char(sequence);
    packet[14] = char(portAddress & 0xFF); // SubUni
    packet[15] = char((portAddress >> 8) & 0x7F); // Net
    putBig16(packet, 16, Slots);
    std::memcpy(packet.data() + ArtDmxHeader, values, Slots);
    return packet;
}

QByteArray PlayedWireOutput::kinetPacket(std::uint8_t version, std::uint8_t port, const std::uint8_t* values,
                                         std::uint32_t sequence)
{
    const bool portOut = version >= 2;
    const int header = portOut ? KinetHeaderV2 : KinetHeaderV1;
    QByteArray packet(header + Slots, '\0');
    const char magic[4] = {0x04, 0x01, char(0xDC), 0x4A};
    std::memcpy(packet.data(), magic, 4);
    putLittle16(packet, 4, portOut ? 2 : 1);
    putLittle16(packet, 6, portOut ? 0x0108 : 0x0101); // PORTOUT, DMXOUT
    putLittle32(packet, 8, sequence);
    if (portOut) {
        putLittle32(packet, 12, 0xFFFFFFFFu); // any universe
        packet[16] = char(port + 1); // ports count from 1 on the wire
        putLittle16(packet, 20, Slots);
    } else {
        packet[12] = char(port + 1);
    }
    std::memcpy(packet.data() + header, values, Slots);
    return packet;
}

void PlayedWireOutput::put(const std::uint8_t* record, const std::function<void(const QString&)>& tell)
{
    const auto kind = OutputProtocol(uint16At(record, LiveOutputFrame::KindOffset));
    const QByteArray key(reinterpret_cast<const char*>(record), LiveOutputFrame::KinetValuesOffset);
    const bool first = m_told.size() < 4096 && m_told.insert(key).second;
    const auto sequence = std::uint8_t(++m_sequence);
    QString told;
    switch (kind) {
    case OutputProtocol::Sacn: {
        // The record carries the universe less one; the wire carries it as such.
        const std::uint16_t universe = std::uint16_t(uint16At(record, LiveOutputFrame::HeaderOffset) + 1);
        if (universe > HighestSacnUniverse)
            return;
        m_socket.writeDatagram(sacnPacket(universe, record + LiveOutputFrame::ValuesOffset, sequence),
                               QHostAddress(QHostAddress::LocalHost), m_port);
        told = QStringLiteral("on the wire: sACN universe %1").arg(universe);
        break;
    }
    case OutputProtocol::ArtNet: {
        const std::uint16_t portAddress = uint16At(record, LiveOutputFrame::HeaderOffset);
        m_socket.writeDatagram(artDmxPacket(portAddress, record + LiveOutputFrame::ValuesOffset, sequence),
                               QHostAddress(QHostAddress::LocalHost), m_port);
        told = QStringLiteral("on the wire: Art-Net port address %1").arg(portAddress);
        break;
    }
    case OutputProtocol::Kinet: {
        const std::uint32_t address = uint32At(record, 71);
        const std::uint8_t port = record[68];
        m_socket.writeDatagram(kinetPacket(record[66], port, record + LiveOutputFrame::KinetValuesOffset, m_sequence),
                               QHostAddress(address), m_port);
        told = QStringLiteral("on the wire: KiNET port %1 of %2").arg(port + 1).arg(QHostAddress(address).toString());
        break;
    }
    default:
        return;
    }
    if (first && tell)
        tell(told);
}
