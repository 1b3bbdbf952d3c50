#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Types 8 "White" and 11 "Colour".
struct ColourParameters
{
    RGBData colour;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t mode = 0; // marker 7
    std::uint16_t level = 0;
    std::uint16_t level2 = 0;
    std::uint32_t value1 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t count1 = 0;
    std::uint16_t count2 = 0;

    void load(Archive::InStream& in);
    // The "White" layout of archives before 111.
    void loadLegacyWhite(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const ColourParameters&) const = default;
    void merge(const ColourParameters& other);
    void apply(const ColourParameters& edit);
};
