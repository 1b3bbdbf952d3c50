#include "appengine/simulation/dali_ballast_highlighter.h"

namespace {

constexpr std::uint8_t ShortAddress = 1;

} // namespace

DaliBallastHighlighter::DaliBallastHighlighter(ChannelHighlightBuffer& buffer, NodeController& nodes, QObject* parent)
    : ChannelHighlighter(buffer, parent), m_nodes(nodes)
{
}

void DaliBallastHighlighter::setDevice(const DaliDeviceId& device, std::uint32_t bus)
{
    if (device != m_device || bus != m_bus)
        m_lit.reset(); // lit on another bus, which the new one does not reach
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
    // Switched off or not, an address stays in the set until the clearing:
    // the clearing drops queued requests, its switching-off among them.
    if (!nodeKey().getSerialNumber().isEmpty())
        m_lit.set(address);
}

void DaliBallastHighlighter::clearOutput()
{
    if (nodeKey().getSerialNumber().isEmpty())
        return;
    // Requests still waiting for the bus would switch addresses on again.
    m_nodes.clearDaliLevels(nodeKey(), m_device, m_bus);
    for (unsigned address = 0; address < 64; ++address)
        if (m_lit.test(address))
            sendLevel(ShortAddress, static_cast<std::uint8_t>(address), 0);
    m_lit.reset();
}
