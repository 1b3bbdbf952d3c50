#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>
#include <vector>

// Type 219 "Gradient Mesh".
struct GradientMeshParameters
{
    std::vector<RGBData> colours;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint8_t option1 = 0; // marker 2
    std::uint16_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    std::uint8_t option2 = 0; // marker 2
    std::uint16_t value6 = 0;
    std::uint16_t value7 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const GradientMeshParameters&) const = default;
    void merge(const GradientMeshParameters& other);
    void apply(const GradientMeshParameters& edit);
    bool needsRebuild(const GradientMeshParameters& other) const { return !(*this == other); }
};
