#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 217 "Ripple".
struct RippleParameters
{
    bool timingFlag = false;
    std::uint32_t timing = 0;
    RGBData colour;
    ColourGradient gradient;
    std::int32_t value1 = 0; // marker int-max
    float value2 = 0.0f;     // marker +inf
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint16_t value6 = 0;
    std::uint16_t value7 = 0;
    std::uint16_t value8 = 0;
    std::uint16_t value9 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const RippleParameters&) const = default;
    void merge(const RippleParameters& other);
    void apply(const RippleParameters& edit);
    bool needsRebuild(const RippleParameters& other) const { return !(*this == other); }
};
