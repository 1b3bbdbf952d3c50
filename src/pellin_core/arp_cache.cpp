/*
 * Decides for each destination address whether a send may go now. The single cache describes one
 * interface and maps addresses to a state; checkAddress() creates it on demand, runs tick() and
 * then looks the address up. A new address is refused once and opened for good by the next reset.
 */
#include "pellin_core/arp_cache.h"

#include "pellin_core/network.h"
#include "pellin_core/thread.h"

#include <map>
#include <memory>

namespace {

constexpr std::int32_t Resolved = -1;  // may be sent to
constexpr std::int32_t Retrying = 240; // allowed once after a first refusal, then held back again

struct CacheState
{
    std::uint32_t network = 0;
    std::uint32_t mask = 0;
    bool allowOtherSubnets = false;
    std::uint64_t lastReset = 0;
    std::map<std::uint32_t, std::int32_t> states;
};

std::unique_ptr<CacheState> g_cache;

void setUp(std::uint32_t interfaceIndex)
{
    auto cache = std::make_unique<CacheState>();
    const std::uint32_t address = Network::getInterfaceIp(interfaceIndex);
    cache->mask = Network::getInterfaceSubnetMask(interfaceIndex);
    cache->network = address & cache->mask;
    // Addresses outside the subnet go through a gateway, so they are allowed only when the
    // interface has one.
    cache->allowOtherSubnets = Network::getInterfaceGateway(interfaceIndex) != 0;
    g_cache = std::move(cache);
}

// The connected interface whose network holds `address`, if any.
bool findLocalInterface(std::uint32_t address, std::uint32_t& interfaceIndex)
{
    Network::initialise(false);
    for (std::uint32_t index : Network::getInterfaces()) {
        // A zero mask is skipped because every address would match it.
        if (Network::isInterfaceConnected(index) && Network::getInterfaceSubnetMask(index) != 0
            && Network::isOnSameNetwork(address, index)) {
            interfaceIndex = index;
            return true;
        }
    }
    return false;
}

} // namespace

void ArpCache::initialise(std::uint32_t interfaceIndex)
{
    // An existing cache stays with its interface until cleanup() drops it.
    if (g_cache)
        return;
    Network::initialise(false);
    if (!Network::hasInterface(interfaceIndex))
        return;
    setUp(interfaceIndex);
}

void ArpCache::cleanup()
{
    g_cache.reset();
}

void ArpCache::tick()
{
    if (!g_cache)
        return;
    const std::uint64_t now = Time::getCurrent();
    if (now - g_cache->lastReset <= ResetInterval)
        return;
    g_cache->lastReset = now;
    for (auto& entry : g_cache->states)
        entry.second = Resolved;
}

bool ArpCache::checkAddress(std::uint32_t address)
{
    if (!g_cache) {
        std::uint32_t interfaceIndex = 0;
        if (!findLocalInterface(address, interfaceIndex))
            return false;
        setUp(interfaceIndex);
    }
    // Runs before the lookup, so an address added by this call cannot be released by the same
    // call.
    tick();
    CacheState& cache = *g_cache;
    if ((address & cache.mask) != cache.network)
        return cache.allowOtherSubnets;
    auto found = cache.states.find(address);
    if (found == cache.states.end()) {
        cache.states.emplace(address, static_cast<std::int32_t>(address & 0xFF));
        return false;
    }
    if (found->second == Resolved)
        return true;
    if (found->second == 0) {
        found->second = Retrying;
        return true;
    }
    return false;
}
