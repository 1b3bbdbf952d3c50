#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 207 "Perlin Noise".
struct PerlinNoiseParameters
{
    ColourGradient gradient;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    float scale1 = 0.0f; // marker +inf
    float scale2 = 0.0f; // marker +inf
    float scale3 = 0.0f; // marker +inf
    std::uint16_t value2 = 0;
    std::uint8_t value3 = 0; // marker 255
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const PerlinNoiseParameters&) const = default;
    void merge(const PerlinNoiseParameters& other);
    void apply(const PerlinNoiseParameters& edit);
    bool needsRebuild(const PerlinNoiseParameters& other) const { return !(*this == other); }
};
