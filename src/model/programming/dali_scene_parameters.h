#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 301 "Recall Scene".
struct DaliSceneParameters
{
    std::uint8_t scene = 0; // marker 255
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliSceneParameters&) const = default;
    void merge(const DaliSceneParameters& other);
    void apply(const DaliSceneParameters& edit);
};
