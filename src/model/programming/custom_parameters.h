#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/preset_parameters.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 206 "Custom": the values of a custom preset (object array 10).
struct CustomParameters
{
    std::uint32_t presetId = 0;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    PresetParameters values;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const CustomParameters&) const = default;
    // A summary of different presets keeps no values.
    void merge(const CustomParameters& other);
    // The values of an edit whose preset is mixed are not applied.
    void apply(const CustomParameters& edit);
    // The preset alone does not change rendered frames; its values do.
    bool needsRebuild(const CustomParameters& other) const;
};
