#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>
#include <vector>

// Type 6 "Chase".
struct ChaseParameters
{
    std::vector<RGBData> colours;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::int32_t stepTime = 0; // marker int-max
    std::uint32_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint8_t mode = 0;   // marker 3; mode 2 runs the sequence forth and back

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const ChaseParameters&) const = default;
    void merge(const ChaseParameters& other);
    void apply(const ChaseParameters& edit);
};
