#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 215 "Cells".
struct CellsParameters
{
    ColourGradient gradient;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::uint8_t value2 = 0; // marker 255
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const CellsParameters&) const = default;
    void merge(const CellsParameters& other);
    void apply(const CellsParameters& edit);
    bool needsRebuild(const CellsParameters& other) const { return !(*this == other); }
};
