#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 218 "2D Burst".
struct Burst2DParameters
{
    RGBData colourA;
    RGBData colourB;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    ContourParameters contour;
    std::uint8_t mode = 0;   // marker 3
    std::uint16_t style = 0; // marker 7
    std::uint8_t option = 0; // marker 2
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Burst2DParameters&) const = default;
    void merge(const Burst2DParameters& other);
    void apply(const Burst2DParameters& edit);
};
