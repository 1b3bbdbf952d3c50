#pragma once

// The conventions every preset template shares: colours travel in QVariants
// as RGBData, times as std::chrono::milliseconds, and every "Randomise"
// draws from a Mersenne twister seeded by the random device, colours from
// the colour generators seeded by a second device draw.

#include "model/core/colour_generator.h"
#include "model/core/rgb_data.h"
#include "programming/presets/preset_template_property.h"

#include <QMetaType>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>

class ColourGradient;
class ContourParameters;

Q_DECLARE_METATYPE(RGBData)

namespace PresetTemplates {

// The colour a QVariant holds or converts to; black with only intensity and
// temperature set when it does not convert.
RGBData colourFrom(const QVariant& value);
inline QVariant colourValue(const RGBData& colour)
{
    return QVariant::fromValue(colour);
}

// The milliseconds a QVariant holds or converts to (0 when it does not),
// limited to minimum .. maximum.
std::int64_t millisecondsFrom(const QVariant& value, std::int64_t minimum, std::int64_t maximum);
inline QVariant timeValue(std::chrono::milliseconds time)
{
    return QVariant::fromValue(time);
}

// x truncated toward zero and limited to low .. high (NaN gives low): the
// "computed in doubles, truncated" of the mappings, kept within the field.
std::int64_t truncatedWithin(double x, std::int64_t low, std::int64_t high);

// Category tags, translated in the "PresetTemplates" context.
QStringList translatedTags(std::initializer_list<const char*> tags);

// A flag or a forwards/backwards direction: 1 when non-zero.
inline QVariant flagValue(std::uint32_t stored)
{
    return QVariant(stored != 0 ? 1 : 0);
}
inline std::uint8_t flagFrom(const QVariant& value)
{
    return value.toUInt() != 0 ? 1 : 0;
}

// The colour a Colour key names in the two-colour records: step 0 is the
// record's second colour, every other step its first.
inline RGBData& crossedColour(RGBData& first, RGBData& second, std::uint16_t step)
{
    return step == 0 ? second : first;
}
inline const RGBData& crossedColour(const RGBData& first, const RGBData& second, std::uint16_t step)
{
    return step == 0 ? second : first;
}

// The rotatable presets show the contour angle reversed: Angle = 360 - the
// contour angle. A stored angle above 360 (a damaged record) reads invalid;
// an Angle at or above 360 is taken modulo 360 before it is stored.
QVariant reversedAngleValue(std::uint16_t contourAngle);
std::uint16_t reversedAngleFrom(const QVariant& value);

// A contour of the types with an angle: linear, radial, conical, square, ...
ContourParameters contour(std::uint16_t type, std::uint16_t angle, std::int16_t shift, std::uint32_t repeatCount,
                          std::uint16_t repeatStyle);

// Puts exactly this colour (all six bytes) at the position, adding a stop
// when there is none there.
void putStop(ColourGradient& gradient, std::uint16_t position, const RGBData& colour);

// A hue from a raw 32-bit draw (x 2^-32, single precision) at full
// saturation and value, each channel x 255 truncated and limited to 255.
RGBData hueColour(std::uint32_t raw);
RGBData hueColour(float hue);
// The same at any saturation and value.
RGBData hsvColour(float hue, float saturation, float value);
// One raw 32-bit draw as a fraction: x 2^-32, single precision.
inline float rawFraction(std::uint32_t raw)
{
    return static_cast<float>(raw) * 0x1p-32f;
}

// The generator of one "Randomise": draws in the order the template makes them.
class PresetRandom
{
public:
    PresetRandom();

    // Both bounds included.
    int uniform(int low, int high);
    // A double in [0, 1) from two outputs, the first the low half.
    double canonical();
    // One raw 32-bit output of the twister.
    std::uint32_t raw();
    // A further draw of the random device: the colour generators' seed.
    std::uint32_t colourSeed();
    std::mt19937& twister() { return m_twister; }

private:
    std::random_device m_device;
    std::mt19937 m_twister;
};

// The two-colour looping records (colourA, colourB, timing) answer their
// Colour steps, a ColourCount of 2 and the LoopTime alike. Empty for every
// other key: those are the template's own.
template <typename Record>
std::optional<QVariant> twoColourLoopValue(const Record& record, const PropertyKey& key)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(crossedColour(record.colourA, record.colourB, key.index));
    case PropertyKind::ColourCount:
        return QVariant(2);
    case PropertyKind::LoopTime:
        return QVariant(static_cast<unsigned int>(record.timing));
    default:
        return std::nullopt;
    }
}

// Stores a Colour step or a LoopTime (minimumLoop .. one hour) into a
// two-colour looping record; false for every other key.
template <typename Record>
bool setTwoColourLoopValue(Record& record, const PropertyKey& key, const QVariant& value, std::int64_t minimumLoop)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        crossedColour(record.colourA, record.colourB, key.index) = colourFrom(value);
        return true;
    case PropertyKind::LoopTime:
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, minimumLoop, 3600000));
        return true;
    default:
        return false;
    }
}

// The first draw of a two-colour "Randomise": a generated pair, its first
// colour stored as colourB.
template <typename Record>
void randomiseColourPair(Record& record, PresetRandom& random)
{
    const auto [first, second] = randomColourPair(random.colourSeed());
    record.colourB = first;
    record.colourA = second;
}

} // namespace PresetTemplates
