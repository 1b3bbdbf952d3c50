#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 5 "Sparkle".
struct SparkleParameters
{
    RGBData colourA;
    RGBData colourB;
    std::int32_t value1 = 0;   // marker int-max
    std::uint32_t density = 0; // 16.16 fraction of one

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const SparkleParameters&) const = default;
    void merge(const SparkleParameters& other);
    void apply(const SparkleParameters& edit);
};
