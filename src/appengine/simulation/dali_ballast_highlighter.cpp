#include "appengine/simulation/dali_ballast_highlighter.h"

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
    // Commissioning highlights ballasts of a controller that need not run
    // the open project yet, so these requests do not wait for live output.
    if (nodeKey().getSerialNumber().isEmpty())
        return;
    m_nodes.setDaliLevel(nodeKey(), m_device, m_bus, 0, addressType, address, level, LevelOption);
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
    m_nodes.clearDaliLevels(nodeKey(), m_device, m_bus);
    sendLevel(Broadcast, 0, 0);
}
