#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 300 "Set Level".
struct DaliLevelParameters
{
    std::uint8_t level = 0; // marker 255
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliLevelParameters&) const = default;
    void merge(const DaliLevelParameters& other);
    void apply(const DaliLevelParameters& edit);
};
