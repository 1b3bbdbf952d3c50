#pragma once

// Paces the first sends to KiNET devices on the local subnet. A destination
// seen for the first time is held back until the next reset, which comes at
// most every 250 ms, giving the host time to resolve its hardware address;
// after that it may be sent to freely.
//
// The KiNET sender sets the cache up for its interface with initialise. When
// nothing has, the first query of an address on one of the host's connected
// networks sets it up for that interface, so single-device sends are never
// refused for good. The cache takes no lock: it belongs to the sending thread.

#include <cstdint>

class ArpCache
{
public:
    static constexpr std::uint64_t ResetInterval = 250; // milliseconds

    static void initialise(std::uint32_t interfaceIndex); // nothing when a cache exists or the index is unknown
    static void cleanup();
    static void tick(); // resets every destination when more than 250 ms have passed since the last reset

    // Whether a single-device send to `address` (host byte order) may go now.
    // Runs the tick first.
    static bool checkAddress(std::uint32_t address);
};
