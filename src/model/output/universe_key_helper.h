#pragma once

// Builds keys of each kind and reaches their port.

#include "model/output/universe_key.h"

#include <cstdint>

namespace Rdm {
namespace Detail {

struct UniverseKeyHelper
{
    // Kind 1: a DMX output of a controller, 0-based.
    static UniverseKey createDmx(std::uint32_t output);
    // Kind 4: an Art-Net universe (port address).
    static UniverseKey createArtnet(std::uint32_t universe);
    // Kind 128: an output of an Ethernet-DMX node or remote DMX device of the
    // hardware type (114, 110 or 109).
    template <std::uint8_t HardwareType>
    static UniverseKey createJdz(std::uint8_t deviceNumber, std::uint8_t output);

    // Kinds 1 and 4: the number; kind 128: the output byte; else 0.
    static std::uint32_t getPort(const UniverseKey& key);
    // Kinds 1 and 4: the number; kind 128: the output byte (low 8 bits); other kinds unchanged.
    static void setPort(UniverseKey& key, std::uint32_t port);

private:
    static UniverseKey createJdzOfType(std::uint8_t hardwareType, std::uint8_t deviceNumber, std::uint8_t output);
};

template <std::uint8_t HardwareType>
UniverseKey UniverseKeyHelper::createJdz(std::uint8_t deviceNumber, std::uint8_t output)
{
    static_assert(HardwareType == 114 || HardwareType == 110 || HardwareType == 109,
                  "RDM node keys name the QVN W4, JDZ 10 and JDZ 20");
    return createJdzOfType(HardwareType, deviceNumber, output);
}

} // namespace Detail
} // namespace Rdm
