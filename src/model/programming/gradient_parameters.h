#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 1 "Gradient".
struct GradientParameters
{
    ColourGradient gradient;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const GradientParameters&) const = default;
    void merge(const GradientParameters& other);
    void apply(const GradientParameters& edit);
};
