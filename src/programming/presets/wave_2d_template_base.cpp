#include "programming/presets/wave_2d_template_base.h"

#include "model/core/colour_generator.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/preset_template_values.h"

#include <algorithm>
#include <array>

using namespace PresetTemplates;

namespace {

constexpr std::array<std::uint16_t, 4> StyleCodes{1, 3, 4, 6};

} // namespace

Wave2DTemplateBase::Wave2DTemplateBase(const Library& library, const Wave2DFeatures& features)
    : PresetTemplate(library)
    , m_features(features)
{
}

std::uint16_t Wave2DTemplateBase::styleCode(std::uint32_t option)
{
    return option < StyleCodes.size() ? StyleCodes[option] : StyleCodes[0];
}

std::uint32_t Wave2DTemplateBase::styleOption(std::uint16_t code)
{
    const auto found = std::find(StyleCodes.begin(), StyleCodes.end(), code);
    return found == StyleCodes.end() ? 0 : static_cast<std::uint32_t>(found - StyleCodes.begin());
}

void Wave2DTemplateBase::writeDefaults(Wave2DParameters& record, const Defaults& defaults)
{
    record.colourA = defaults.first;
    record.colourB = defaults.second;
    record.timingFlag = true;
    record.timing = defaults.loopTime;
    record.value1 = 0;
    record.contour = defaults.contour;
    record.style = defaults.styleCode;
    record.density = defaults.density;
    record.direction = 0;
    record.option = defaults.invert;
}

QVariant Wave2DTemplateBase::getValue(const Wave2DParameters& record, const PropertyKey& key) const
{
    const bool pair = m_features.pair;
    switch (key.kind) {
    case PropertyKind::Angle:
        return m_features.angle ? reversedAngleValue(record.contour.angle) : QVariant();
    case PropertyKind::Colour:
        return colourValue(pair ? crossedColour(record.colourA, record.colourB, key.index) : record.colourA);
    case PropertyKind::ColourCount:
        return pair ? QVariant(2) : QVariant();
    case PropertyKind::Count:
        return m_features.count ? QVariant(static_cast<unsigned int>(record.contour.repeatCount >> 16)) : QVariant();
    case PropertyKind::Density:
        return m_features.density != Wave2DFeatures::Density::None ? QVariant(record.density / 100.0) : QVariant();
    case PropertyKind::LoopTime:
        return m_features.loop ? QVariant(static_cast<unsigned int>(record.timing)) : QVariant();
    case PropertyKind::RotationDirection:
        return m_features.rotation ? flagValue(record.direction) : QVariant();
    case PropertyKind::Style:
        return m_features.style ? QVariant(styleOption(record.style)) : QVariant();
    default:
        return QVariant();
    }
}

void Wave2DTemplateBase::setValue(Wave2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Angle:
        if (m_features.angle)
            record.contour.angle = reversedAngleFrom(value);
        break;
    case PropertyKind::Colour:
        if (m_features.pair) {
            crossedColour(record.colourA, record.colourB, key.index) = colourFrom(value);
        } else {
            // One colour over a dark field: the field follows its temperature only.
            record.colourA = colourFrom(value);
            record.colourB.temperature = record.colourA.temperature;
            record.colourB.mask |= RGBData::MaskTemperature;
        }
        break;
    case PropertyKind::Count:
        if (m_features.count)
            record.contour.repeatCount = value.toUInt() << 16;
        break;
    case PropertyKind::Density:
        if (m_features.density == Wave2DFeatures::Density::Plain)
            record.density = static_cast<std::uint16_t>(truncatedWithin(value.toDouble() * 100.0, 0, 0xFFFF));
        else if (m_features.density == Wave2DFeatures::Density::Limited)
            record.density = static_cast<std::uint16_t>(std::clamp(value.toDouble(), 0.1, 1.0) * 100.0);
        break;
    case PropertyKind::LoopTime:
        if (!m_features.loop)
            break;
        record.timing = static_cast<std::uint32_t>(m_features.limitLoop ? millisecondsFrom(value, 1000, 3600000)
                                                                        : millisecondsFrom(value, 0, 0xFFFFFFFF));
        break;
    case PropertyKind::RotationDirection:
        if (m_features.rotation)
            record.direction = flagFrom(value);
        break;
    case PropertyKind::Style:
        if (m_features.style)
            record.style = styleCode(value.toUInt());
        break;
    default:
        break;
    }
}

void Wave2DTemplateBase::randomise(Wave2DParameters& record)
{
    PresetRandom random;
    randomiseColourPair(record, random);
    const int seconds = random.uniform(m_features.randomLoopMin, m_features.randomLoopMax);
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(seconds * 1000)));
    if (m_features.count)
        record.contour.repeatCount = static_cast<std::uint32_t>(random.uniform(1, 5)) << 16;
    if (m_features.density == Wave2DFeatures::Density::Plain)
        record.density = static_cast<std::uint16_t>((random.uniform(1, 100) / 100.0) * 100.0);
    if (m_features.angle)
        record.contour.angle = static_cast<std::uint16_t>(360 - 45 * random.uniform(0, 7));
    if (m_features.style)
        record.style = styleCode(static_cast<std::uint32_t>(random.uniform(0, 3)));
    if (m_features.rotation)
        record.direction = random.uniform(0, 1) != 0 ? 1 : 0;
}

QIcon Wave2DTemplateBase::getIcon(const Wave2DParameters& record, const QSize& size) const
{
    return QIcon(ColourOnColour2DPreset::preview(record, size.width(), size.height()));
}
