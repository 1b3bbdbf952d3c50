#pragma once

// The DMX ports of the QVN remote-IO devices a controller feeds, keyed by
// device id: 512 channels a universe, 340 in short-frame mode, each
// universe one live-output frame per tick.

#include "output/universe_based_output_driver.h"

class QvnDmxOutputDriver : public UniverseBasedOutputDriver
{
public:
    // The channel count comes from the controller's output mode.
    QvnDmxOutputDriver(std::int32_t controllerId, const OutputLiveMask& liveMask);

    std::uint16_t type() const override { return static_cast<std::uint16_t>(OutputProtocol::QvnDmx); }
    void addUniverse(const Universe& universe, std::uint8_t flag) override;
    void removeUniverse(const Universe& universe) override;
    // Whether the driver holds universes, whether or not live output is on.
    bool send() override;
    void refreshConfiguration() override;
    // The device id for the remote-IO and node kinds, else 0.
    std::uint32_t getOutputUniverseKey(const Universe::Address& address) const override;

    std::uint32_t getChannelCount() const { return m_channelCount; }

private:
    std::uint32_t readChannelCount() const;

    std::uint32_t m_channelCount;
};
