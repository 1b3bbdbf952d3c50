#pragma once

// The DMX512 ports of a controller, keyed by port index. Frames carry 512
// slots, or 340 when the controller is set to short frames; every port up to
// the highest one holding a universe leaves each tick, ports without a
// universe as zeros.

#include "output/universe_based_output_driver.h"

class DmxOutputDriver : public UniverseBasedOutputDriver
{
public:
    DmxOutputDriver(std::int32_t controllerId, const OutputLiveMask& liveMask);

    std::uint16_t type() const override { return static_cast<std::uint16_t>(OutputProtocol::Dmx); }
    void addUniverse(const Universe& universe, std::uint8_t flag) override;
    void removeUniverse(const Universe& universe) override;
    bool send() override;
    // Re-reads the controller's output mode and resizes every port's channels.
    void refreshConfiguration() override;
    // Ports 0-255.
    bool acceptsAddress(const Universe::Address& address) const override;

    std::uint32_t getChannelCount() const { return m_channelCount; }

private:
    std::uint32_t readChannelCount() const;

    std::uint32_t m_channelCount = 512;
    // The universes attached, not the entries: a port without a universe gets
    // an entry too while a higher port holds one.
    std::uint32_t m_universeCount = 0;
};
