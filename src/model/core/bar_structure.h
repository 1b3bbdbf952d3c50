#pragma once

// Beats and eighths of one bar of a time signature.

#include <cstdint>

namespace Music {

struct TimeSignature;

struct BarStructure
{
    explicit BarStructure(const TimeSignature& signature);

    std::uint8_t beatsPerBar = 4;
    std::uint8_t beatFlag = 1;
    std::uint8_t eighthsPerBar = 8;
};

} // namespace Music
