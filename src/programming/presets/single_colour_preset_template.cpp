/*
 * Shows and edits the one colour of a colour record, and sets the remaining fields to fixed values
 * for a steady look. setDefaults adds only the red to setSteadyDefaults, which another preset can
 * call with its own colour. getValue and setValue ignore the key's index, since there is a single
 * colour.
 */
#include "programming/presets/single_colour_preset_template.h"

#include "model/core/colour_generator.h"
#include "pellin_core/colour_conversion.h"
#include "programming/presets/colour_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <cmath>

using namespace PresetTemplates;

QString SingleColourPresetTemplate::getName()
{
    return QCoreApplication::translate("SingleColourPresetTemplate", "Single Colour");
}

QStringList SingleColourPresetTemplate::categories()
{
    return translatedTags({"Basic", "Static", "Tunable White", "Uniform"});
}

const QUuid& SingleColourPresetTemplate::staticUuid()
{
    static const QUuid uuid("{136F71D0-A483-4705-AF41-3803608DECF8}");
    return uuid;
}

const std::vector<Property>& SingleColourPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{ColourProperty{PropertyKind::Colour, true}};
    return properties;
}

// Writes the timing, levels and counts as well as the colour, so a reused record keeps none of its
// former values in these fields.
void SingleColourPresetTemplate::setSteadyDefaults(ColourParameters& record, const RGBData& colour)
{
    record.colour = colour;
    record.timingFlag = true;
    record.timing = 1000;
    record.mode = 0;
    record.level = 128;
    record.level2 = 128;
    record.value1 = 0;
    record.option = 0;
    record.count1 = 1;
    record.count2 = 1;
}

void SingleColourPresetTemplate::setDefaults(ColourParameters& record)
{
    setSteadyDefaults(record, fullColour(255, 0, 0));
}

QVariant SingleColourPresetTemplate::getValue(const ColourParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(record.colour);
    case PropertyKind::ColourCount:
        return QVariant(1);
    default:
        return QVariant();
    }
}

void SingleColourPresetTemplate::setValue(ColourParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind == PropertyKind::Colour)
        record.colour = colourFrom(value);
}

void SingleColourPresetTemplate::randomise(ColourParameters& record)
{
    PresetRandom random;
    // Multiplying by 2^-32 brings a 32-bit draw into the range 0 to 1; 0x80000000 gives 0.5.
    const float hue = static_cast<float>(random.raw()) * 0x1p-32f;
    const float saturation = static_cast<float>(random.raw()) * 0x1p-32f;
    float r = 0;
    float g = 0;
    float b = 0;
    // The HSV value is fixed at 1.0, so only hue and saturation vary and the strongest channel
    // stays at full.
    hsvToRgbF(hue, saturation, 1.0f, r, g, b);
    // Truncates rather than rounds, so 0.5 gives 127; the cap holds the result at 255 should a
    // channel come back slightly above 1.
    auto channel = [](float c) { return static_cast<int>(std::min(c * 255.0f, 255.0f)); };
    record.colour = fullColour(channel(r), channel(g), channel(b));
}

QIcon SingleColourPresetTemplate::getIcon(const ColourParameters& record, const QSize& size) const
{
    return QIcon(ColourPreset::preview(record, size.width(), size.height()));
}
