#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 205 "Live Video".
struct LiveVideoParameters
{
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    std::uint32_t value6 = 0;
    std::uint16_t value7 = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const LiveVideoParameters&) const = default;
    void merge(const LiveVideoParameters& other);
    void apply(const LiveVideoParameters& edit);
};
