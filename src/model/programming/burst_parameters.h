#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 12 "Burst".
struct BurstParameters
{
    RGBData colourA;
    RGBData colourB;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t style = 0;    // marker 7
    std::uint8_t direction = 0; // marker 3
    std::uint16_t value3 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t density = 0;
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const BurstParameters&) const = default;
    void merge(const BurstParameters& other);
    void apply(const BurstParameters& edit);
};
