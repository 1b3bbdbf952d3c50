#pragma once

// How a fixture-model element carries one function on DMX: a parameter with
// its channel mode, channel offset, rest and highlight values, and the named
// ranges its DMX span is divided into.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The range-mode word of a range: bit i set when the range's name holds word i
// of the range-mode table ("continuous", "snap", "spin>", ...). Stream form:
// one uint16; owners frame it with tag 112.
class RangeMode
{
public:
    ARCHIVE_RECORD_CODE(RangeMode, 112)

    enum Bit : std::uint16_t {
        Continuous = 1u << 0,
        Snap = 1u << 1,
        SpinForward = 1u << 2,
        SpinBackward = 1u << 3,
        SpinStop = 1u << 4,
        Index = 1u << 5,
        Forward = 1u << 6,
        Backward = 1u << 7,
        ForwardBackward = 1u << 8,
        Shake = 1u << 9,
        Scan = 1u << 10,
    };

    // Every range-mode word found in the name, case-sensitively.
    static RangeMode fromName(const QString& name);

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const RangeMode&) const = default;

    std::uint16_t bits = 0;
};

// One named span of DMX values of a parameter.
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

class Parameter
{
public:
    ARCHIVE_RECORD_CODE(Parameter, 114)

    enum Type : std::uint32_t {
        Ltp8Bit = 0,
        Htp8Bit = 1,
        Ltp16Bit = 2,
        Htp16Bit = 3,
        InvalidType = 0xFFFFFFFFu,
    };
    enum Crossfade : std::uint32_t {
        CrossfadeLinear = 1,
        CrossfadeSnap = 2,
    };
    static constexpr std::uint16_t NoOffset = 0xFFFF;

    bool isSixteenBit() const { return type == Ltp16Bit || type == Htp16Bit; }
    // 2 channels for 16-bit types, else 1.
    std::uint32_t getFootprint() const { return isSixteenBit() ? 2 : 1; }
    // 0xFFFF for 16-bit types, 255 otherwise.
    std::uint16_t getFullValue() const { return isSixteenBit() ? 0xFFFF : 0xFF; }

    // The index of the range holding the value; otherwise, with `nearest`, the
    // first of the closest ranges, else -1.
    int findRange(std::uint32_t dmx, bool nearest) const;
    // The first range holding the value, or null.
    const ParamRange* rangeAt(std::uint32_t dmx) const;
    // The first proportional range; else the last range that is not a single
    // value; else the first range; null without ranges.
    const ParamRange* getDefaultRange() const;

    // False with the translated message of the first rule the parameter breaks.
    bool validate(std::uint32_t functionId, QString& error) const;

    // The owner frames it with tag 114.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const Parameter&) const = default;

    std::uint32_t type = InvalidType;
    std::uint16_t patchOffset = NoOffset;
    std::uint16_t defaultValue = 0;
    std::uint16_t highlightValue = 0;
    std::uint32_t crossfade = CrossfadeLinear;
    // No channel of its own, such as a computed intensity master.
    bool isVirtual = false;
    // A colour parameter of an element that was given a virtual intensity.
    bool followsVirtualIntensity = false;
    // The definition's dimmer curve (a `DimmerCurveId`) on an Intensity
    // parameter, 0 (linear) elsewhere; the stored word after the two flags.
    std::int16_t dimmerCurve = 0;
    std::vector<ParamRange> ranges;
};
