#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 201 "2D Rainbow".
struct Rainbow2DParameters
{
    RGBData colour;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    ContourParameters contour;
    std::uint8_t direction = 0; // marker 3

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const Rainbow2DParameters&) const = default;
    void merge(const Rainbow2DParameters& other);
    void apply(const Rainbow2DParameters& edit);
};
