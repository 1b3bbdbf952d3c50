#pragma once

// The KiNET power-supply ports of a controller, keyed by supply id x 16 + port (supplies below id 80); a frame carries the supply's protocol version, chromasic flag, id and address, and a port whose supply is gone is skipped.

#include "output/universe_based_output_driver.h"

class KinetOutputDriver : public UniverseBasedOutputDriver
{
public:
    using UniverseBasedOutputDriver::UniverseBasedOutputDriver;

    std::uint16_t type() const override { return static_cast<std::uint16_t>(OutputProtocol::Kinet); }
    void addUniverse(const Universe& universe, std::uint8_t flag) override;
    void removeUniverse(const Universe& universe) override;
    bool send() override;
    bool acceptsAddress(const Universe::Address& address) const override;
    std::uint32_t getOutputUniverseKey(const Universe::Address& address) const override;
};
