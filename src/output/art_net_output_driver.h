#pragma once

// The Art-Net universes of a controller, keyed by their 15-bit port address (0-32767); each leaves once per tick as a live-output frame.

#include "output/universe_based_output_driver.h"

class ArtNetOutputDriver : public UniverseBasedOutputDriver
{
public:
    using UniverseBasedOutputDriver::UniverseBasedOutputDriver;

    std::uint16_t type() const override { return static_cast<std::uint16_t>(OutputProtocol::ArtNet); }
    void addUniverse(const Universe& universe, std::uint8_t flag) override;
    void removeUniverse(const Universe& universe) override;
    bool send() override;
    bool acceptsAddress(const Universe::Address& address) const override;
};
