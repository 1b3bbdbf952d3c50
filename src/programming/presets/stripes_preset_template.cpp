/*
 * Configures the shared 2D wave template as stripes. The class supplies the name, tags, ID,
 * property list and default record; reading, writing and randomising values are not overridden
 * here and stay with the base.
 */
#include "programming/presets/stripes_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString StripesPresetTemplate::getName()
{
    return QCoreApplication::translate("StripesPresetTemplate", "Stripes");
}

QStringList StripesPresetTemplate::categories()
{
    return translatedTags({"Linear", "Rotatable", "Tunable White"});
}

const QUuid& StripesPresetTemplate::staticUuid()
{
    static const QUuid uuid("{92B3D4E6-9CC9-477D-83B7-3AE564BE047E}");
    return uuid;
}

// The angle, count and style flags correspond to properties listed in getProperties, so change the
// two together.
StripesPresetTemplate::StripesPresetTemplate(const Library& library)
    : Wave2DTemplateBase(library,
                         {.angle = true, .count = true, .style = true, .limitLoop = false, .randomLoopMax = 30})
{
}

const std::vector<Property>& StripesPresetTemplate::getProperties() const
{
    // Built once and returned by reference. Loop time is in milliseconds, from one second to one
    // hour, and each style pairs its number with a label.
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        UnsignedIntegerProperty{PropertyKind::Count, 1, 25, false},
        UnsignedIntegerProperty{PropertyKind::Angle, 0, 359, true},
        DiscreteProperty{PropertyKind::Style, {{0, "Smooth"}, {1, "Snap"}, {2, "Bounce"}, {3, "Ramp"}}},
    };
    return properties;
}

void StripesPresetTemplate::setDefaults(Wave2DParameters& record)
{
    writeDefaults(record,
                  {fullColour(0, 0, 255), fullColour(255, 255, 255), 1000,
                   contour(ContourParameters::Linear, 0, 0, 131072, ContourParameters::RepeatSawtooth), 1, 100, 0});
}
