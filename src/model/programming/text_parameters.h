#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/colour_records.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/element_parameter_fields.h"
#include "model/programming/text_properties.h"

#include <cstdint>

// Type 208 "Text".
struct TextParameters
{
    RGBData colourA;
    RGBData colourB;
    bool timingFlag = false;
    std::uint32_t timing = 0;
    std::uint16_t textId = 0; // the timeline's dynamic-text slot; always mixed in a summary
    DynamicText text;
    TextProperties properties;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const TextParameters&) const = default;
    void merge(const TextParameters& other);
    void apply(const TextParameters& edit);
};
