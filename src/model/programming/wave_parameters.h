#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 7 "Wave".
struct WaveParameters
{
    RGBData colourA;
    RGBData colourB;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    bool timingFlag = false;
    std::uint32_t value3 = 0;
    std::uint16_t value4 = 0;   // marker 7
    std::uint8_t direction = 0; // marker 3
    std::uint8_t option = 0;    // marker 2
    std::uint16_t density = 0;  // percent; 0 loads as 100
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const WaveParameters&) const = default;
    void merge(const WaveParameters& other);
    void apply(const WaveParameters& edit);
};
