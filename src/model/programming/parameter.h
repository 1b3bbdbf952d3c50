#pragma once

// How a fixture-model element carries one function on DMX: a parameter with
// its channel mode, channel offset, rest and highlight values, and the named
// ranges its DMX span is divided into.

#include "archive/record_code.h"
#include "model/programming/param_range.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
