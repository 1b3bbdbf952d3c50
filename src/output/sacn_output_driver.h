#pragma once

// The sACN universes of a controller, keyed by their 0-based universe number (0-63998); with live output off it does no work at all.

#include "output/universe_based_output_driver.h"

class SacnOutputDriver : public UniverseBasedOutputDriver
{
public:
    using UniverseBasedOutputDriver::UniverseBasedOutputDriver;

    std::uint16_t type() const override { return static_cast<std::uint16_t>(OutputProtocol::Sacn); }
    void addUniverse(const Universe& universe, std::uint8_t flag) override;
    void removeUniverse(const Universe& universe) override;
    bool send() override;
    bool acceptsAddress(const Universe::Address& address) const override;
};
