#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 303 "Set Colour Temperature".
struct DaliColourTemperatureParameters
{
    std::uint8_t value = 0;        // marker 255
    std::uint16_t temperature = 0; // marker 256; one byte before archive 305
    std::uint8_t fadeCode = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DaliColourTemperatureParameters&) const = default;
    void merge(const DaliColourTemperatureParameters& other);
    void apply(const DaliColourTemperatureParameters& edit);
};
