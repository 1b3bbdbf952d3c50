#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>
#include <vector>

// Type 209 "2D Chase".
struct Chase2DParameters
{
    std::vector<RGBData> colours;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::int32_t stepTime = 0; // marker int-max
    std::uint8_t mode = 0;     // marker 3; mode 2 runs forth and back
    ContourParameters contour;
    std::uint8_t option = 0; // marker 2; stored from archive 100

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Chase2DParameters&) const = default;
    void merge(const Chase2DParameters& other);
    void apply(const Chase2DParameters& edit);
};
