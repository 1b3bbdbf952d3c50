/*
 * Converts between the QVariants an editor exchanges and the values records hold, and supplies the
 * gradient, colour and random helpers used when templates fill their records. Input that cannot be
 * converted falls back to a default, and out-of-range numbers are limited rather than rejected.
 */
#include "programming/presets/preset_template_values.h"

#include "model/core/colour_generator.h"
#include "model/programming/colour_gradient.h"
#include "model/programming/contour_parameters.h"
#include "pellin_core/colour_conversion.h"

#include <QCoreApplication>

#include <algorithm>

namespace PresetTemplates {

RGBData colourFrom(const QVariant& value)
{
    const QMetaType type = QMetaType::fromType<RGBData>();
    if (value.metaType() == type)
        return value.value<RGBData>();
    RGBData colour;
    // A failed conversion returns a fresh default, not the local the converter was given to write
    // into.
    if (!value.isValid() || !QMetaType::convert(value.metaType(), value.constData(), type, &colour))
        return RGBData();
    return colour;
}

std::int64_t millisecondsFrom(const QVariant& value, std::int64_t minimum, std::int64_t maximum)
{
    const QMetaType type = QMetaType::fromType<std::chrono::milliseconds>();
    std::chrono::milliseconds time{0};
    if (value.metaType() == type)
        time = value.value<std::chrono::milliseconds>();
    else if (!value.isValid() || !QMetaType::convert(value.metaType(), value.constData(), type, &time))
        time = std::chrono::milliseconds{0};
    // The limit also covers the fallback: an unconvertible value with a minimum of 100 gives 100,
    // not 0.
    return std::clamp<std::int64_t>(time.count(), minimum, maximum);
}

std::int64_t truncatedWithin(double x, std::int64_t low, std::int64_t high)
{
    // Written as a negated comparison so that NaN also lands here. Both bounds are tested before
    // the cast because casting an out-of-range double to an integer is undefined.
    if (!(x >= static_cast<double>(low)))
        return low;
    if (x >= static_cast<double>(high))
        return high;
    // Very large bounds can round when turned into doubles, so the result is limited once more as
    // an integer.
    return std::clamp(static_cast<std::int64_t>(x), low, high);
}

QStringList translatedTags(std::initializer_list<const char*> tags)
{
    QStringList translated;
    for (const char* tag : tags)
        translated.append(QCoreApplication::translate("PresetTemplates", tag));
    return translated;
}

QVariant reversedAngleValue(std::uint16_t contourAngle)
{
    return contourAngle > 360 ? QVariant() : QVariant(360 - int(contourAngle));
}

std::uint16_t reversedAngleFrom(const QVariant& value)
{
    // The result lies in 1 to 360: an Angle of 270 stores 90, while 0 and 360 both store 360.
    return static_cast<std::uint16_t>(360u - value.toUInt() % 360u);
}

ContourParameters contour(std::uint16_t type, std::uint16_t angle, std::int16_t shift, std::uint32_t repeatCount,
                          std::uint16_t repeatStyle)
{
    ContourParameters contour;
    contour.type = type;
    contour.angle = angle;
    contour.shift = shift;
    contour.repeatCount = repeatCount;
    contour.repeatStyle = repeatStyle;
    return contour;
}

void putStop(ColourGradient& gradient, std::uint16_t position, const RGBData& colour)
{
    const auto found = gradient.stops().find(position);
    const std::uint32_t id = found != gradient.stops().end() ? found->second.id : gradient.insertStop(position, colour);
    gradient.setStopColour(id, colour);
}

RGBData hsvColour(float hue, float saturation, float value)
{
    float r = 0;
    float g = 0;
    float b = 0;
    hsvToRgbF(hue, saturation, value, r, g, b);
    auto channel = [](float c) { return static_cast<int>(std::min(c * 255.0f, 255.0f)); };
    return fullColour(channel(r), channel(g), channel(b));
}

RGBData hueColour(float hue)
{
    return hsvColour(hue, 1.0f, 1.0f);
}

RGBData hueColour(std::uint32_t raw)
{
    return hueColour(rawFraction(raw));
}

// The twister is seeded from the device, so m_device must stay declared before m_twister: members
// are initialised in declaration order.
PresetRandom::PresetRandom()
    : m_device("/dev/urandom")
    , m_twister(m_device())
{
}

int PresetRandom::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_twister);
}

double PresetRandom::canonical()
{
    return std::generate_canonical<double, 64>(m_twister);
}

std::uint32_t PresetRandom::raw()
{
    return static_cast<std::uint32_t>(m_twister());
}

std::uint32_t PresetRandom::colourSeed()
{
    // Drawn from the device, so the twister's own sequence does not advance.
    return m_device();
}

} // namespace PresetTemplates
