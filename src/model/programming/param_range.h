#pragma once

// One named span of DMX values of a parameter.

#include "archive/record_code.h"
#include "model/programming/range_mode.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ParamRange
{
public:
    ARCHIVE_RECORD_CODE(ParamRange, 113)

    enum Flag : std::uint16_t {
        SingleValue = 0x0001,
        Proportional = 0x0002,
        Centre = 0x0004,
        Inverted = 0x0008,
        MarkedName = 0x0010,
        Wrap = 0x0020,
    };

    ParamRange() = default;
    ParamRange(std::uint16_t low, std::uint16_t high, const QString& name, std::uint16_t flags = 0)
        : low(low)
        , high(high)
        , name(name)
        , flags(flags)
    {
    }

    bool isInverted() const { return (flags & Inverted) != 0; }

    // The fraction (0x10000 = 1) of a DMX value across the range, clamped at the ends.
    std::uint32_t toFraction(std::uint32_t dmx) const;
    // The DMX value of a fraction, rounded to nearest.
    std::uint16_t toDmx(std::uint32_t fraction) const { return toDmx(fraction, low, high, isInverted()); }
    static std::uint16_t toDmx(std::uint32_t fraction, std::uint16_t low, std::uint16_t high, bool inverted);
    // The fraction of a step across `steps` (a level of 0 to 255 across 255),
    // rounded to nearest: truncated, a level of a 16-bit range lands one
    // under its exact value (200 of 255 on 51399, not 200 x 257 = 51400).
    static std::uint32_t stepFraction(std::uint64_t step, std::uint64_t steps);

    // The name without the marker character of a "+" name.
    QString displayName() const;

    // Stream form: uint16 low, uint16 high, string name, uint16 flags, tag 112 mode.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const ParamRange&) const = default;

    std::uint16_t low = 0;
    std::uint16_t high = 0;
    QString name;
    std::uint16_t flags = 0;
    RangeMode mode;
};
