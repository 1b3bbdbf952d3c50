/*
 * Configures Chase2DTemplateBase for a preset with three colours and supplies its defaults and
 * random values. The constructor hands the base the fade mode, the fixed colour count and the loop
 * limits; reading and writing single properties is not overridden here. randomise goes through
 * shared setters rather than writing the fields itself.
 */
#include "programming/presets/dreaming_city_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString DreamingCityPresetTemplate::getName()
{
    return QCoreApplication::translate("DreamingCityPresetTemplate", "Dreaming City");
}

QStringList DreamingCityPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Geometric", "Tunable White"});
}

const QUuid& DreamingCityPresetTemplate::staticUuid()
{
    static const QUuid uuid("{EA7D0A02-BDD8-4CE5-AD1B-1BD32EF72848}");
    return uuid;
}

// The count of 3 has to agree with the three default colours and the three that randomise
// generates, and the loop limits with the LoopTime property.
DreamingCityPresetTemplate::DreamingCityPresetTemplate(const Library& library)
    : Chase2DTemplateBase(
        library,
        {.fade = Chase2DFeatures::Fade::WholeStep, .fixedCount = 3, .loopMinimum = 10000, .loopMaximum = 3600000})
{
}

const std::vector<Property>& DreamingCityPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 10000, 3600000},
        PercentProperty{PropertyKind::FadeFraction, 0, 1, 0.1, 2},
    };
    return properties;
}

void DreamingCityPresetTemplate::setDefaults(Chase2DParameters& record)
{
    // 3333 is a third of 10000, rounded down.
    writeDefaults(record, {{fullColour(93, 179, 255), fullColour(181, 255, 222), fullColour(228, 216, 255)},
                           10000,
                           3333,
                           contour(ContourParameters::Square, 0, 0, 65536, ContourParameters::RepeatSawtooth),
                           0});
}

void DreamingCityPresetTemplate::randomise(Chase2DParameters& record)
{
    PresetRandom random;
    ColourGenerator colours;
    colours.seed = static_cast<std::int32_t>(random.colourSeed());
    colours.hueSpread = 1;
    colours.saturationSpread = 0.25;
    colours.valueSpread = 0;
    colours.count = 3;
    replaceColours(record, ColourGenerator::generate(colours));
    // Whole seconds turned into milliseconds, at the low end of a range that reaches an hour.
    setLoopTime(record, std::int64_t(random.uniform(10, 120)) * 1000);
    setFadeFraction(record, random.uniform(0, 4) * 0.25);
}
