#pragma once

// The auxiliary output: the second group, settable as a whole.

#include "model/third_party_devices/advatek/port.h"

#include <cstdint>

namespace Advatek {

struct OutputSettings
{
    std::uint8_t outputModeA = 0;
    std::uint8_t outputModeB = 0;
    std::uint16_t outputValue = 0;
    std::uint8_t outputModeC = 0;
    std::uint8_t outputModeD = 0;
    ColourOrder colourOrder{Red, Green, Blue};
    bool outputFlag = false;

    bool operator==(const OutputSettings&) const = default;
};

} // namespace Advatek
