#pragma once

// The played controller's outputs put on the wire: each live-output record
// it receives becomes the packet its protocol's output sends, as a site's
// controller sends it, so that a test reads the universe number where the
// protocol puts it. sACN (an E1.31 data packet, the universe carried as
// such: record field 6 is universe 7) and Art-Net (an ArtDmx packet, the
// port address as the record holds it) go to 127.0.0.1 at the given UDP
// port, standing in for their multicast group and broadcast; KiNET (a
// DMXOUT packet of version 1, a PORTOUT of version 2) goes to the power
// supply's IPv4 address in the record, at the same port. Other kinds are not
// sent. The first record of each universe is told as an event ("on the
// wire: sACN universe 7"); a record names its universe in its first 75 bytes.

#include <QByteArray>
#include <QString>
#include <QUdpSocket>

#include <cstdint>
#include <functional>
#include <set>

class PlayedWireOutput
{
public:
    explicit PlayedWireOutput(std::uint16_t port);

    // Sends the record's packet; a universe's first is told to `tell`.
    void put(const std::uint8_t* record, const std::function<void(const QString&)>& tell);

    // The packets, built apart for the tests of their layout.
    static QByteArray sacnPacket(std::uint16_t universe, const std::uint8_t* values, std::uint8_t sequence);
    static QByteArray artDmxPacket(std::uint16_t portAddress, const std::uint8_t* values, std::uint8_t sequence);
    static QByteArray kinetPacket(std::uint8_t version, std::uint8_t port, const std::uint8_t* values,
                                  std::uint32_t sequence);

    static constexpr int Slots = 512;

private:
    QUdpSocket m_socket;
    std::uint16_t m_port;
    std::uint32_t m_sequence = 0;
    std::set<QByteArray> m_told;
};
