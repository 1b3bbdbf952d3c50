#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 203 "Starfield".
struct StarfieldParameters
{
    RGBData colourA;
    RGBData colourB;
    std::uint16_t speed = 0;
    std::uint16_t count = 0;
    std::uint16_t seed = 0;
    std::uint8_t option = 0; // marker 2
    float value = 0.0f;      // marker float-max

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const StarfieldParameters&) const = default;
    void merge(const StarfieldParameters& other);
    void apply(const StarfieldParameters& edit);
    bool needsRebuild(const StarfieldParameters& other) const { return !(*this == other); }
};
