#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 9 "Flicker".
struct FlickerParameters
{
    ColourGradient gradient;
    std::int32_t interval = 0; // marker int-max
    std::uint16_t value1 = 0;
    std::uint8_t option = 0; // marker 2
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint8_t legacyFlag = 0; // marker 2; read after archive 56 except 62, else 1

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const FlickerParameters&) const = default;
    void merge(const FlickerParameters& other);
    // Every applied edit clears the legacy flag.
    void apply(const FlickerParameters& edit);
};
