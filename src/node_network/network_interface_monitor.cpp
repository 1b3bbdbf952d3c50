/*
 * Compares the host's interfaces with those the callback has taken and reports the differences.
 * poll() first counts every known interface as unconfirmed, strikes off those still listed with
 * the same address and prefix, and reports the rest as removed. m_known and m_subnets gain and
 * lose entries together, one per taken interface. Changes are noticed only when poll() runs.
 */
#include "node_network/network_interface_monitor.h"

#include <QNetworkInterface>

#include <set>

QList<HostInterface> systemHostInterfaces()
{
    QList<HostInterface> interfaces;
    for (const QNetworkInterface& system : QNetworkInterface::allInterfaces()) {
        HostInterface host;
        host.index = system.index();
        const auto flags = system.flags();
        host.usable = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::CanMulticast);
        // Loopback addresses never reach a controller; they are dropped here,
        // where the system is asked, so tests can hand the monitor one.
        for (const QNetworkAddressEntry& entry : system.addressEntries()) {
            if (!entry.ip().isLoopback())
                host.entries.append(entry);
        }
        interfaces.append(host);
    }
    return interfaces;
}

bool carriesDiscovery(const QList<HostInterface>& interfaces)
{
    for (const HostInterface& host : interfaces) {
        for (const QNetworkAddressEntry& entry : host.entries) {
            if (host.usable && entry.ip().protocol() == QAbstractSocket::IPv4Protocol && entry.prefixLength() >= 0)
                return true;
        }
    }
    return false;
}

NetworkInterfaceMonitor::NetworkInterfaceMonitor(HostInterfaceLister lister) : m_lister(std::move(lister)) {}

void NetworkInterfaceMonitor::setCallback(Callback callback)
{
    // What is already known is kept, so a callback that replaces another hears only of differences
    // unless clear() ran before.
    m_callback = std::move(callback);
    poll();
}

void NetworkInterfaceMonitor::poll()
{
    if (!m_callback || !m_lister)
        return;
    std::set<std::int32_t> unconfirmed;
    for (const auto& [index, known] : m_known)
        unconfirmed.insert(index);

    for (const HostInterface& host : m_lister()) {
        if (!host.usable)
            continue;
        for (const QNetworkAddressEntry& entry : host.entries) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const auto known = m_known.find(host.index);
            if (known == m_known.end()) {
                const int prefix = entry.prefixLength();
                // A negative prefix length means the netmask is unknown; no subnet can be worked
                // out, so the interface's next address is tried.
                if (prefix < 0)
                    continue;
                const QHostAddress network(address.toIPv4Address() & entry.netmask().toIPv4Address());
                bool served = false;
                // A second interface on a served subnet, such as wireless beside cable, is passed
                // over. Removals come after this loop, so it is offered one poll after the first
                // has gone.
                for (const auto& [index, subnet] : m_subnets)
                    served = served || (subnet.first == network && subnet.second == prefix);
                if (served)
                    continue;
                if (m_callback(Added, host.index, address, prefix)) {
                    m_known[host.index] = {address, prefix};
                    m_subnets[host.index] = {network, prefix};
                }
                // One offer per interface and poll: after a refusal its further addresses are not
                // tried.
                break;
            }
            // An entry that differs only moves the search on, so the known address is found at any
            // position. If none matches, the index stays unconfirmed and is removed below.
            if (known->second.first == address && known->second.second == entry.prefixLength()) {
                unconfirmed.erase(host.index);
                break;
            }
        }
    }

    for (const std::int32_t index : unconfirmed) {
        const auto known = m_known.find(index);
        // Address and prefix are copied because erasing the entry destroys the originals before
        // the callback needs them.
        const auto [address, prefix] = known->second;
        m_known.erase(known);
        m_subnets.erase(index);
        m_callback(Removed, index, address, prefix);
    }
}

// Forgets the interfaces without reporting them removed. The lister stays, so a later
// setCallback() offers them anew.
void NetworkInterfaceMonitor::clear()
{
    m_known.clear();
    m_subnets.clear();
    m_callback = nullptr;
}

QList<QNetworkAddressEntry> NetworkInterfaceMonitor::addressEntries(std::int32_t index) const
{
    if (!m_lister)
        return {};
    // Asks the lister afresh, so the answer covers interfaces the callback never took and may be
    // newer than the last poll.
    for (const HostInterface& host : m_lister()) {
        if (host.index == index)
            return host.entries;
    }
    return {};
}
