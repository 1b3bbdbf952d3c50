#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 213 "Bubbles".
struct BubblesParameters
{
    RGBData colour;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    float value2 = 0.0f; // marker float-max
    float value3 = 0.0f; // marker float-max
    std::uint32_t value4 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const BubblesParameters&) const = default;
    void merge(const BubblesParameters& other);
    void apply(const BubblesParameters& edit);
    bool needsRebuild(const BubblesParameters& other) const { return !(*this == other); }
};
