/*
 * Works out from the watched node which set-up steps are still open and follows them through the
 * watcher's two signals. A new key puts a fresh snapshot into both m_required and m_remaining;
 * later node changes only take the item being worked on out of m_remaining, so m_required keeps
 * the first picture.
 */
#include "node_network/node_configuration_checklist.h"

#include "node_network/node_watcher.h"

NodeConfigurationChecklist::NodeConfigurationChecklist(NodeWatcher& watcher, QObject* parent)
    : QObject(parent), m_watcher(watcher)
{
    connect(&watcher, &NodeWatcher::nodeKeyChanged, this, &NodeConfigurationChecklist::onKeyChanged);
    connect(&watcher, &NodeWatcher::nodeChanged, this, &NodeConfigurationChecklist::onNodeChanged);
    onKeyChanged();
}

std::uint32_t NodeConfigurationChecklist::items() const
{
    if (m_watcher.nodeKey().isNull() || !m_watcher.isDirectlyConnected())
        return 0;
    std::uint32_t outstanding = 0;
    if (!m_watcher.hasProject())
        outstanding |= SecurityInitialisation;
    if (!m_watcher.insideSubnet())
        outstanding |= NetworkSettings;
    if (!m_watcher.firmwareOk())
        outstanding |= Firmware;
    return outstanding;
}

std::uint32_t NodeConfigurationChecklist::currentItem() const
{
    const std::uint32_t open = m_required & m_remaining;
    // ~open + 1 is the two's complement negation, so the AND keeps the lowest set bit: open 6
    // (binary 110) gives 2, NetworkSettings ahead of Firmware, and open 0 gives 0.
    return open & (~open + 1); // the lowest bit set
}

bool NodeConfigurationChecklist::isComplete() const
{
    if (m_watcher.nodeKey().isNull())
        return true;
    if (m_watcher.isDirectlyConnected() && m_watcher.firmwareOk() && m_watcher.insideSubnet() && m_watcher.hasProject())
        return true;
    return m_watcher.isInCloudSite();
}

void NodeConfigurationChecklist::onKeyChanged()
{
    m_required = m_remaining = items();
    m_current = 0;
    emit stateChanged();
}

void NodeConfigurationChecklist::onNodeChanged()
{
    if (m_watcher.isOnline()) {
        const std::uint32_t outstanding = items();
        if (m_current != 0 && !(outstanding & m_current))
            m_remaining &= ~m_current;
    }
    emit stateChanged();
}
