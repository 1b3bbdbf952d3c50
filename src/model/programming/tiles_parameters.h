#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 214 "Tiles".
struct TilesParameters
{
    ColourGradient gradient;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::int32_t value1 = 0; // marker int-max
    std::uint8_t value2 = 0; // this and the next four: marker 255
    std::uint8_t value3 = 0;
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t value4 = 0;
    std::uint16_t value5 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const TilesParameters&) const = default;
    void merge(const TilesParameters& other);
    void apply(const TilesParameters& edit);
};
