#pragma once

// Tells the node table which network interfaces can carry discovery: one
// IPv4 address per up, multicast-capable interface, one interface per subnet.
// An interface whose address changes is reported removed, and added again at
// the next poll.

#include <QList>
#include <QNetworkAddressEntry>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// One interface as the monitor sees it: its index, whether it is up and can
// multicast, and its address entries in the system's order.
struct HostInterface
{
    std::int32_t index = -1;
    bool usable = false;
    QList<QNetworkAddressEntry> entries;
};

using HostInterfaceLister = std::function<QList<HostInterface>()>;

// The machine's interfaces through QNetworkInterface, without loopback addresses.
QList<HostInterface> systemHostInterfaces();

// Whether any of the interfaces can carry discovery as the monitor takes
// them: up, multicast-capable and holding an IPv4 address. False on a
// computer with loopback alone (its addresses are not listed, and loopback
// cannot multicast).
bool carriesDiscovery(const QList<HostInterface>& interfaces);

class NetworkInterfaceMonitor
{
public:
    enum InterfaceState : int {
        Added = 0,
        Changed = 1,
        Removed = 2,
    };
    // Returns whether the interface was taken; an interface not taken is
    // offered again at the next poll.
    using Callback = std::function<bool(InterfaceState, std::int32_t index, const QHostAddress& address,
                                        int prefixLength)>;

    explicit NetworkInterfaceMonitor(HostInterfaceLister lister = systemHostInterfaces);

    // Stores the callback and polls at once.
    void setCallback(Callback callback);
    void poll();
    void clear();

    // The entries of a listed interface (empty when it is not listed), for
    // subnet tests against the interface a node was heard on.
    QList<QNetworkAddressEntry> addressEntries(std::int32_t index) const;

private:
    HostInterfaceLister m_lister;
    Callback m_callback;
    std::map<std::int32_t, std::pair<QHostAddress, int>> m_known;
    std::map<std::int32_t, std::pair<QHostAddress, int>> m_subnets;
};
