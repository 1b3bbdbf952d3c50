#pragma once

// Numerator, then denominator.

#include <QString>

#include <cstdint>

namespace Music {

struct TimeSignature
{
    std::uint8_t numerator = 4;
    std::uint8_t denominator = 4;
};

// The position of a time as "bar | beat" text (or a count of beats when the
// numerator is 0); `base` 1 counts from one, 0 from zero. A tempo of 0 beats
// per minute places every time at the start.
QString millisecsToText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature,
                        std::uint32_t base);
// A point in time: bar 1, beat 1 is the start.
QString millisecsToTimePointText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature);
// A length.
QString millisecsToDurationText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature);

} // namespace Music
