#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 13 "Crossfade".
struct CrossfadeParameters
{
    RGBData colourA;
    RGBData colourB;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const CrossfadeParameters&) const = default;
    void merge(const CrossfadeParameters& other);
    void apply(const CrossfadeParameters& edit);
};
