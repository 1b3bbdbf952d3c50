#pragma once

// Makes highlighted short addresses visible on the real installation: each
// highlighted address of one DALI bus goes to full level, an address taken
// out goes off, and clearing drops the requests still queued and switches
// off only the addresses it lit: the rest of the bus keeps the levels it
// shows (a blackout of a lit site that nobody asked for would be worse than
// useless). The requests go out as live DALI level requests through the
// node controller's paced queue.

#include "appengine/simulation/channel_highlighter.h"
#include "node_network/node_controller.h"

#include <bitset>
#include <cstdint>

class DaliBallastHighlighter : public ChannelHighlighter
{
    Q_OBJECT

public:
    static constexpr std::uint8_t FullLevel = 254;
    // Fade-time code 0 with bit 6 set: the level applies at once.
    static constexpr std::uint8_t LevelOption = 64;

    // Neither the 64-address buffer nor the node controller is owned.
    DaliBallastHighlighter(ChannelHighlightBuffer& buffer, NodeController& nodes, QObject* parent = nullptr);

    // The unit of the node that drives the bus (hardware type 100 is the
    // controller itself) and the bus index.
    void setDevice(const DaliDeviceId& device, std::uint32_t bus);
    const DaliDeviceId& device() const { return m_device; }
    std::uint32_t bus() const { return m_bus; }

protected:
    void highlightChannel(unsigned address, bool on) override;
    void clearOutput() override;

private:
    void sendLevel(std::uint8_t addressType, std::uint8_t address, std::uint8_t level);

    NodeController& m_nodes;
    // The addresses sent a level since the last clearing.
    std::bitset<64> m_lit;
    DaliDeviceId m_device{100, 1};
    std::uint32_t m_bus = 0;
};
