#pragma once

// How a colour gradient is laid over space: linear, radial, conical, noise, ...

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Only the fields of the record's type are stored and compared; the others
// keep whatever they held.
class ContourParameters
{
public:
    ARCHIVE_RECORD_CODE(ContourParameters, 194)

    enum Type : std::uint16_t {
        Linear = 0,
        Radial = 1,
        Conical = 2,
        Square = 3,
        Noise = 4,
        PerlinNoise = 5,
        Bilinear = 6,
        Single = 7,
        Shaped = 8,
        // Records of a multi-selection whose types differ.
        Mixed = 9,
    };

    enum RepeatStyle : std::uint16_t { RepeatNone = 0, RepeatSawtooth = 1, RepeatTriangle = 2 };

    // The markers of fields that differ across a multi-selection.
    static constexpr std::uint16_t MixedAngle = 0xFFFF;
    static constexpr std::int16_t MixedShift = 0x7FFF;
    static constexpr std::uint32_t MixedRepeatCount = 0;
    static constexpr std::uint16_t MixedRepeatStyle = 3;
    static constexpr std::uint16_t MixedNoiseField = 0xFFFF;
    static constexpr std::uint32_t MixedValue = 0x20000;

    // Types 0-3, 6 and 8: angle, shift, repeat count, repeat style; types 4
    // and 5: X scale, Y scale, depth, seed; type 7: value; others: nothing.
    // Data of archive version 83 and older limit the depth to 8.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // Equal types of at most 8 with equal fields of that type.
    bool operator==(const ContourParameters& other) const;

    // Differing types make the mixed type; otherwise each field of the type
    // that differs becomes its mixed marker.
    void mergeForSelection(const ContourParameters& other);
    // Takes the other's type unless it is mixed, then each of its fields
    // that is not a mixed marker.
    void applyFrom(const ContourParameters& other);

    // A new record has no type of its own yet; its owner sets one.
    std::uint16_t type = Linear;

    std::uint16_t angle = 0;
    std::int16_t shift = 0;
    // 16.16 fixed point.
    std::uint32_t repeatCount = 0;
    std::uint16_t repeatStyle = RepeatNone;

    std::uint16_t xScale = 0;
    std::uint16_t yScale = 0;
    std::uint16_t depth = 0;
    std::uint16_t seed = 0;

    std::uint32_t value = 0;
};
