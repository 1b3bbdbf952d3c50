#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 10 "Hue Fade".
struct HueFadeParameters
{
    RGBData colourA;
    RGBData colourB;
    std::uint8_t option = 0; // marker 2

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const HueFadeParameters&) const = default;
    void merge(const HueFadeParameters& other);
    void apply(const HueFadeParameters& edit);
};
