/*
 * Sets up a 2D wave preset called Radar: a conical contour with a triangle repeat, pure green and
 * black as its default colours. Name, tags and identifier are static, the constructor tells
 * Wave2DTemplateBase which features apply, and setDefaults() fills a record through
 * writeDefaults().
 */
#include "programming/presets/radar_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString RadarPresetTemplate::getName()
{
    return QCoreApplication::translate("RadarPresetTemplate", "Radar");
}

QStringList RadarPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Geometric", "Rotating", "Tunable White"});
}

const QUuid& RadarPresetTemplate::staticUuid()
{
    static const QUuid uuid("{803A0192-B801-4DFF-A794-46DD855F7498}");
    return uuid;
}

RadarPresetTemplate::RadarPresetTemplate(const Library& library)
    : Wave2DTemplateBase(library, {.rotation = true, .density = Wave2DFeatures::Density::Plain})
{
}

const std::vector<Property>& RadarPresetTemplate::getProperties() const
{
    // Built on the first call and then shared by every instance, so the returned reference stays
    // valid. The loop time runs from one second (1000 ms) to one hour (3600000 ms).
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        PercentProperty{PropertyKind::Density, 0.01, 1, 0.01, 0},
        DiscreteProperty{PropertyKind::RotationDirection, {{0, "Clockwise"}, {1, "Anticlockwise"}}},
    };
    return properties;
}

void RadarPresetTemplate::setDefaults(Wave2DParameters& record)
{
    writeDefaults(record,
                  {fullColour(0, 255, 0), fullColour(0, 0, 0), 2000,
                   contour(ContourParameters::Conical, 90, 0, 65536, ContourParameters::RepeatTriangle), 6, 25, 0});
}
