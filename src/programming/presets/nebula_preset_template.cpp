/*
 * Supplies a style table and a palette to FlickerStyleTemplateBase and adds one adjustable colour
 * on top. The colour is kept in the record's gradient, at two fixed stop positions, and
 * setNebulaColour is the one place here that writes them, for setValue and randomise alike. Every
 * key but the colour ones goes on to the base, which also provides setDefaults.
 */
#include "programming/presets/nebula_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

namespace {

const FlickerStyleTable NebulaStyles{{
    FlickerStyleRow{360000, {50, 130, 50, 190}},
    FlickerStyleRow{240000, {107, 130, 0, 89}},
    FlickerStyleRow{1200000, {114, 100, 134, 198}},
}};

// The first and third stops are the ones setNebulaColour rewrites; the two black stops keep their
// colour. The third already is the halved first: 170 gives 85 and 255 gives 128.
const FlickerPalette NebulaPalette{
    {
        {20119, PresetTemplates::fullColour(170, 0, 255)},
        {22085, PresetTemplates::fullColour(0, 0, 0)},
        {36503, PresetTemplates::fullColour(85, 0, 128)},
        {45416, PresetTemplates::fullColour(0, 0, 0)},
    },
    61851,
    0,
    2,
};

// These repeat two positions of NebulaPalette and have to change together with them, because the
// colour is written and read by position.
constexpr std::uint16_t BrightStop = 20119;
constexpr std::uint16_t DimStop = 36503;

// The colour at the bright stop and half of it at the dim stop; a colour
// without red, green and blue all set goes to both unchanged.
void setNebulaColour(FlickerParameters& record, const RGBData& colour)
{
    putStop(record.gradient, BrightStop, colour);
    RGBData dim = colour;
    constexpr std::uint8_t Rgb = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
    if ((colour.mask & Rgb) == Rgb) {
        // Adding 1 rounds odd values up, so 255 becomes 128 and 1 stays 1. The sum is an int and
        // does not wrap at 255.
        dim.red = static_cast<std::uint8_t>((colour.red + 1) / 2);
        dim.green = static_cast<std::uint8_t>((colour.green + 1) / 2);
        dim.blue = static_cast<std::uint8_t>((colour.blue + 1) / 2);
    }
    putStop(record.gradient, DimStop, dim);
}

} // namespace

NebulaPresetTemplate::NebulaPresetTemplate(const Library& library)
    : FlickerStyleTemplateBase(library, NebulaStyles, NebulaPalette)
{
}

QString NebulaPresetTemplate::getName()
{
    return QCoreApplication::translate("NebulaPresetTemplate", "Nebula");
}

QStringList NebulaPresetTemplate::categories()
{
    return translatedTags({"Nature", "Noisy", "Space"});
}

const QUuid& NebulaPresetTemplate::staticUuid()
{
    static const QUuid uuid("{6D5F2211-C02F-4D17-AE87-92627046F10E}");
    return uuid;
}

const std::vector<Property>& NebulaPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        DiscreteProperty{PropertyKind::Style, {{0, "Nebula"}, {1, "Cosmos"}, {2, "SolarSystem"}}},
    };
    return properties;
}

QVariant NebulaPresetTemplate::getValue(const FlickerParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // The bright stop alone is read, as the dim one is derived from it. The key's index is not
        // looked at.
        return colourValue(record.gradient.getColourAt(BrightStop));
    case PropertyKind::ColourCount:
        return QVariant(1);
    default:
        return FlickerStyleTemplateBase::getValue(record, key);
    }
}

void NebulaPresetTemplate::setValue(FlickerParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind == PropertyKind::Colour)
        setNebulaColour(record, colourFrom(value));
    else
        FlickerStyleTemplateBase::setValue(record, key, value);
}

void NebulaPresetTemplate::randomise(FlickerParameters& record)
{
    PresetRandom random;
    // Going through setNebulaColour keeps the dim stop in step with the random colour.
    setNebulaColour(record, hueColour(random.raw()));
    randomiseStyle(record, random);
}
