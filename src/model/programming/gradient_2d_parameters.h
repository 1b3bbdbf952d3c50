#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 202 "2D Gradient".
struct Gradient2DParameters
{
    ColourGradient gradient;
    ContourParameters contour;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Gradient2DParameters&) const = default;
    void merge(const Gradient2DParameters& other);
    void apply(const Gradient2DParameters& edit);
};
