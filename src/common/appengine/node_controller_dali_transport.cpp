#include "common/appengine/node_controller_dali_transport.h"

#include "dali/dali_frame.h"

NodeControllerDaliTransport::NodeControllerDaliTransport(NodeController& nodes, QObject* parent)
    : DaliTransport(parent), m_nodes(&nodes)
{
    for (auto signal : {&NodeController::nodeFound, &NodeController::nodeLost, &NodeController::nodeConfigChanged,
                        &NodeController::nodeAuthenticated, &NodeController::nodeUnauthenticated})
        connect(&nodes, signal, this, &DaliTransport::nodesChanged);
}

NodeControllerDaliTransport::~NodeControllerDaliTransport()
{
    // The handler calls into whoever installed it; it must not outlive us.
    if (m_nodes)
        m_nodes->setDaliReceiveHandler({});
}

DaliOutputTarget NodeControllerDaliTransport::hostAddress(std::uint32_t hostArray, std::uint32_t hostId,
                                                          std::uint32_t bus) const
{
    return m_nodes ? m_nodes->daliHostAddress(hostArray, hostId, bus) : DaliOutputTarget{NodeKey(), {}, bus};
}

bool NodeControllerDaliTransport::hasNode(const NodeKey& key) const
{
    if (!m_nodes || !m_nodes->hasNode(key))
        return false;
    // A record known only through the cloud has no address to send frames to.
    const NodeInfo info = m_nodes->nodeInfo(key);
    return !info.discoveredAddress.ip().isNull() || (info.flags & DirectConnect);
}

bool NodeControllerDaliTransport::isAuthenticated(const NodeKey& key) const
{
    return m_nodes && m_nodes->isAuthenticated(key);
}

bool NodeControllerDaliTransport::hasHostDevice(const NodeKey& key, const DaliDeviceId& device) const
{
    return m_nodes && m_nodes->hasAttachedDevice(key, device.hardwareType, device.number);
}

bool NodeControllerDaliTransport::sendFrame(const DaliOutputTarget& target, const Dali::Frame& frame)
{
    return m_nodes && m_nodes->sendDaliFrame(target.controller, target.device, static_cast<std::uint8_t>(target.bus & 0xFF),
                                 frame, 0);
}

void NodeControllerDaliTransport::setAnswerHandler(AnswerHandler handler)
{
    if (!m_nodes)
        return;
    if (!handler) {
        m_nodes->setDaliReceiveHandler({});
        return;
    }
    m_nodes->setDaliReceiveHandler([handler = std::move(handler)](const NodeKey& key, const Dali::Frame& frame,
                                                                  std::uint8_t value, bool flag, bool cutShort) {
        handler(key, Dali::BackwardsMessage{Dali::packFrame(frame), value, flag, cutShort});
    });
}

void NodeControllerDaliTransport::setLevel(const DaliOutputTarget& target, std::uint8_t addressType,
                                           std::uint8_t address, std::uint8_t level, std::uint8_t option)
{
    if (m_nodes)
        m_nodes->setDaliLevel(target.controller, target.device, target.bus, 0, addressType, address, level, option);
}

void NodeControllerDaliTransport::clearLevels(const DaliOutputTarget& target)
{
    if (m_nodes)
        m_nodes->clearDaliLevels(target.controller, target.device, target.bus);
}
