#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 200 "Media": a range of a media clip (object array 7).
struct MediaParameters
{
    std::uint32_t clipId = 0xFFFFFFFFu;
    bool timingFlag = false;
    std::uint32_t timing = 1;
    std::int32_t start = 0;     // marker int-max
    std::int32_t end = 0;       // marker int-max
    std::uint8_t direction = 0; // marker 3
    std::uint16_t value1 = 0;
    std::uint8_t reflectVertically = 0;   // marker 2
    std::uint8_t reflectHorizontally = 0; // marker 2
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    std::uint16_t value6 = 0;
    std::uint8_t value7 = 0; // marker 255

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const MediaParameters&) const = default;
    void merge(const MediaParameters& other);
    // Keeps start not after end.
    void apply(const MediaParameters& edit);
    bool needsRebuild(const MediaParameters& other) const;
};
