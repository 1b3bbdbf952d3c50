#include "appengine/simulation/dali_ballast_highlighter.h"

#include "model/core/dali_command.h"

namespace {

constexpr std::uint8_t ShortAddress = 1;
constexpr std::uint8_t Broadcast = 3;

} // namespace

DaliBallastHighlighter::DaliBallastHighlighter(ChannelHighlightBuffer& buffer, NodeController& nodes, QObject* parent)
    : ChannelHighlighter(buffer, parent), m_nodes(nodes)
{
}

void DaliBallastHighlighter::setDevice(const DaliDeviceId& device, std::uint32_t bus)
{
    m_device = device;
    m_bus = bus;
}

void DaliBallastHighlighter::sendLevel(std::uint8_t addressType, std::uint8_t address, std::uint8_t level)
{
    // Without a node there is nobody to send to; nothing is queued for it.
    if (nodeKey().getSerialNumber().isEmpty())
        return;
    std::array<std::uint8_t, 8> data{};
    data[0] = level;
    m_nodes.queueDaliOutput(DaliOutputTarget{nodeKey(), m_device, m_bus}, addressType, address,
                            Dali::Command::DirectLevel, LevelOption, data);
}

void DaliBallastHighlighter::highlightChannel(unsigned address, bool on)
{
    if (address > 63)
        return;
    sendLevel(ShortAddress, static_cast<std::uint8_t>(address), on ? FullLevel : 0);
}

void DaliBallastHighlighter::clearOutput()
{
    if (nodeKey().getSerialNumber().isEmpty())
        return;
    // Requests still waiting for the bus would switch addresses on again.
    m_nodes.removeDaliQueue(nodeKey(), m_device, m_bus);
    sendLevel(Broadcast, 0, 0);
}
