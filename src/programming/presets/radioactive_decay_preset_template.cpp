/*
 * Sets up a 2D wave preset over a noise contour with a single editable colour and a density. The
 * constructor switches the colour pair and the loop off, and getProperties() accordingly offers no
 * second colour and no loop time.
 */
#include "programming/presets/radioactive_decay_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString RadioactiveDecayPresetTemplate::getName()
{
    return QCoreApplication::translate("RadioactiveDecayPresetTemplate", "Radioactive Decay");
}

QStringList RadioactiveDecayPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Noisy", "Organic", "Tunable White"});
}

const QUuid& RadioactiveDecayPresetTemplate::staticUuid()
{
    static const QUuid uuid("{151BC41E-B889-4048-A93B-57C54B3487A6}");
    return uuid;
}

RadioactiveDecayPresetTemplate::RadioactiveDecayPresetTemplate(const Library& library)
    : Wave2DTemplateBase(library, {.pair = false, .density = Wave2DFeatures::Density::Limited, .loop = false})
{
}

const std::vector<Property>& RadioactiveDecayPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        PercentProperty{PropertyKind::Density, 0.1, 1, 0.01, 0},
    };
    return properties;
}

void RadioactiveDecayPresetTemplate::setDefaults(Wave2DParameters& record)
{
    ContourParameters noise;
    noise.type = ContourParameters::Noise;
    noise.seed = 1;
    writeDefaults(record, {fullColour(255, 0, 255), fullColour(0, 0, 10), 10000, noise, 5, 25, 1});
}

void RadioactiveDecayPresetTemplate::randomise(Wave2DParameters& record)
{
    PresetRandom random;
    const std::vector<RGBData> colours =
        ColourGenerator::generate(ColourGenerator::spreadHues(1, static_cast<int>(random.colourSeed())));
    // front() on an empty vector is undefined, so with no generated colour the record keeps the
    // colour it had.
    if (!colours.empty())
        setValue(record, {PropertyKind::Colour}, colourValue(colours.front()));
    // Dividing by 20.0 rather than 20 keeps the fraction. Draws of 2 to 20 give 0.1 to 1 in steps
    // of 0.05 (7 gives 0.35), which matches the limits of the Density property.
    setValue(record, {PropertyKind::Density}, QVariant(random.uniform(2, 20) / 20.0));
}
