#pragma once

// The ports of the JDZ Ethernet-DMX nodes a controller feeds: DMX ports
// (512 channels, 340 in short-frame mode) or SDI ports (1536, or 1020),
// keyed by node id and port. Each universe leaves once per tick as one
// live-output frame per 512 channels, with its part index.

#include "output/universe_based_output_driver.h"

class JdzOutputDriver : public UniverseBasedOutputDriver
{
public:
    enum Mode : std::uint32_t { Sdi = 0, Dmx = 1 };

    // The channel count comes from the controller's output mode.
    JdzOutputDriver(std::int32_t controllerId, const OutputLiveMask& liveMask, Mode mode);

    std::uint16_t type() const override;
    void addUniverse(const Universe& universe, std::uint8_t flag) override;
    void removeUniverse(const Universe& universe) override;
    // Whether the driver holds universes, whether or not live output is on.
    bool send() override;
    // Re-reads the output mode: every universe's channels grow with zero
    // records or lose the surplus.
    void refreshConfiguration() override;
    // The node id shifted left by 8, ORed with the port.
    std::uint32_t getOutputUniverseKey(const Universe::Address& address) const override;
    // A node id of more than 24 bits or a port above 255 has no key of its
    // own (it would take another port's), and the all-ones key is no port.
    bool acceptsAddress(const Universe::Address& address) const override;

    Mode getMode() const { return m_dmxMode ? Dmx : Sdi; }
    std::uint32_t getChannelCount() const { return m_channelCount; }

private:
    std::uint32_t readChannelCount() const;

    std::uint32_t m_dmxMode;
    std::uint32_t m_channelCount;
};
