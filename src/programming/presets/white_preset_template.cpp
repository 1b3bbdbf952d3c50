#include "programming/presets/white_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/presets/white_preset.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

namespace {

constexpr std::uint8_t RgbMask = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;

std::uint8_t byteFrom(const QVariant& value)
{
    return static_cast<std::uint8_t>(std::min(value.toUInt(), 255u));
}

} // namespace

QString WhitePresetTemplate::getName()
{
    return QCoreApplication::translate("WhitePresetTemplate", "White");
}

QStringList WhitePresetTemplate::categories()
{
    return SingleColourPresetTemplate::categories();
}

const QUuid& WhitePresetTemplate::staticUuid()
{
    static const QUuid uuid("{14DEE066-6E25-4282-B443-58FE721A7D03}");
    return uuid;
}

const std::vector<Property>& WhitePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{IntensityProperty{PropertyKind::Intensity},
                                                  ColourTemperatureProperty{PropertyKind::ColourTemperature}};
    return properties;
}

void WhitePresetTemplate::setDefaults(ColourParameters& record)
{
    SingleColourPresetTemplate::setSteadyDefaults(record, fullColour(255, 255, 255));
}

QVariant WhitePresetTemplate::getValue(const ColourParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Intensity:
        return QVariant(int(record.colour.red));
    case PropertyKind::ColourTemperature:
        return QVariant(int(record.colour.temperature));
    default:
        return QVariant();
    }
}

void WhitePresetTemplate::setValue(ColourParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Intensity: {
        const std::uint8_t level = byteFrom(value);
        record.colour.red = level;
        record.colour.green = level;
        record.colour.blue = level;
        record.colour.mask |= RgbMask;
        break;
    }
    case PropertyKind::ColourTemperature:
        record.colour.temperature = byteFrom(value);
        record.colour.mask |= RGBData::MaskTemperature;
        break;
    default:
        break;
    }
}

void WhitePresetTemplate::randomise(ColourParameters& record)
{
    PresetRandom random;
    record.colour.red = static_cast<std::uint8_t>(random.uniform(0, 255));
    record.colour.green = static_cast<std::uint8_t>(random.uniform(0, 255));
    record.colour.blue = static_cast<std::uint8_t>(random.uniform(0, 255));
    record.colour.mask |= RgbMask;
    record.colour.temperature = static_cast<std::uint8_t>(random.uniform(0, 255));
    record.colour.mask |= RGBData::MaskTemperature;
}

QIcon WhitePresetTemplate::getIcon(const ColourParameters& record, const QSize& size) const
{
    return QIcon(WhitePreset::preview(record, size.width(), size.height()));
}
