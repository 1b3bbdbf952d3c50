#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 302 "Set RGB Colour": the colour merges and applies as one value.
struct DaliColourParameters
{
    RGBData colour{0, 0, 0, 255, 128, 0x1F};
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliColourParameters&) const = default;
    void merge(const DaliColourParameters& other);
    void apply(const DaliColourParameters& edit);
};
