#pragma once

// The discovery's seams pointed at a fake supply on loopback: interface 1 and 2
// are up at 127.0.0.1/8, interface 9 is down, the "broadcast" goes to the
// fake's address and port, and the run is short.

#include "fake_kinet_supply.h"
#include "kinet/kinet_api.h"

namespace KinetTest {

constexpr std::uint32_t DownInterface = 9;

inline KiNETAPI::Environment loopback(const FakeKinetSupply& fake, std::int64_t runMilliseconds = 1200,
                                      int waitMilliseconds = 100)
{
    KiNETAPI::Environment environment;
    environment.port = fake.port();
    environment.interfaceState = [](std::uint32_t index) {
        KiNETAPI::InterfaceState state;
        if (index != DownInterface)
            state = {true, InterfaceAddress, 0xFF000000};
        return state;
    };
    environment.broadcastTarget = SupplyAddress;
    environment.bindToDevice = false;
    environment.runMilliseconds = runMilliseconds;
    environment.waitMilliseconds = waitMilliseconds;
    return environment;
}

} // namespace KinetTest
