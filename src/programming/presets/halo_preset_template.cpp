/*
 * Describes a radial two-colour wave preset through its name, tags, identifier, editable
 * properties and default values. The constructor and setDefaults hand their settings to
 * Wave2DTemplateBase, whose writeDefaults fills the record.
 */
#include "programming/presets/halo_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString HaloPresetTemplate::getName()
{
    return QCoreApplication::translate("HaloPresetTemplate", "Halo");
}

QStringList HaloPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Basic", "Halo", "Tunable White"});
}

const QUuid& HaloPresetTemplate::staticUuid()
{
    static const QUuid uuid("{7CA088C7-CAC6-452B-A45F-022357373392}");
    return uuid;
}

// The two flags correspond to the Count and Style entries in getProperties, so a change to one
// list needs a look at the other. Options not named here keep their own defaults.
HaloPresetTemplate::HaloPresetTemplate(const Library& library)
    : Wave2DTemplateBase(library, {.count = true, .style = true})
{
}

const std::vector<Property>& HaloPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        UnsignedIntegerProperty{PropertyKind::Count, 1, 20, false},
        DiscreteProperty{PropertyKind::Style, {{0, "Smooth"}, {1, "Snap"}, {2, "Bounce"}, {3, "Ramp"}}},
    };
    return properties;
}

void HaloPresetTemplate::setDefaults(Wave2DParameters& record)
{
    // These values are matched by position, so their order must follow the structure that
    // writeDefaults takes.
    writeDefaults(record,
                  {fullColour(255, 255, 255), fullColour(0, 0, 255), 5000,
                   contour(ContourParameters::Radial, 0, 0, 32768, ContourParameters::RepeatSawtooth), 1, 100, 0});
}
