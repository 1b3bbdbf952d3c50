#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 216 "Bokeh": the colour merges and applies as one value.
struct BokehParameters
{
    ColourGradient gradient;
    RGBData colour;
    bool timingFlag = false;
    std::uint32_t timing = 1;
    std::uint16_t value1 = 20;
    std::uint16_t value2 = 20;
    std::uint16_t value3 = 20;
    std::uint16_t value4 = 40;
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const BokehParameters&) const = default;
    void merge(const BokehParameters& other);
    void apply(const BokehParameters& edit);
    bool needsRebuild(const BokehParameters& other) const { return !(*this == other); }
};
