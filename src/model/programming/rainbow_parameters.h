#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 3 "Rainbow".
struct RainbowParameters
{
    RGBData colour;
    std::uint32_t timing = 0;
    bool timingFlag = false;
    std::uint32_t value1 = 0;
    std::uint32_t fraction = 0; // 16.16, marker 0; archives before 29 load one whole
    std::uint8_t option = 0;    // marker 2
    std::uint8_t mode = 0;      // marker 3
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RainbowParameters&) const = default;
    void merge(const RainbowParameters& other);
    void apply(const RainbowParameters& edit);
};
