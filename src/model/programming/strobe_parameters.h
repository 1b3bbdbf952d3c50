#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 4 "Strobe".
struct StrobeParameters
{
    RGBData colour;
    std::int32_t timing = 0; // marker int-max
    std::int32_t value1 = 0; // marker int-max
    std::uint8_t option = 0; // marker 2

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const StrobeParameters&) const = default;
    void merge(const StrobeParameters& other);
    void apply(const StrobeParameters& edit);
};
