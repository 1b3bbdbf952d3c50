#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Types 211 "Fireflies" and 212 "Nebula".
struct FirefliesParameters
{
    RGBData colourA;
    RGBData colourB;
    RGBData colourC;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t density = 0;
    float value1 = 0.0f; // marker float-max
    float value2 = 0.0f; // marker float-max
    std::uint32_t value3 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const FirefliesParameters&) const = default;
    void merge(const FirefliesParameters& other);
    void apply(const FirefliesParameters& edit);
    bool needsRebuild(const FirefliesParameters& other) const { return !(*this == other); }
};
