/*
 * Describes the wipe preset by its translated name and tags, fixed id, editable properties and
 * starting values; the constructor tells Wave2DTemplateBase that this wave uses an angle and plain
 * density.
 */
#include "programming/presets/wipe_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString WipePresetTemplate::getName()
{
    return QCoreApplication::translate("WipePresetTemplate", "Wipe");
}

QStringList WipePresetTemplate::categories()
{
    return translatedTags({"Abstract", "Basic", "Linear", "Rotatable", "Tunable White", "Wipe"});
}

const QUuid& WipePresetTemplate::staticUuid()
{
    static const QUuid uuid("{B7CBB6F1-CC8D-494D-98D6-09AF957B38BB}");
    return uuid;
}

WipePresetTemplate::WipePresetTemplate(const Library& library)
    : Wave2DTemplateBase(library, {.angle = true, .density = Wave2DFeatures::Density::Plain})
{
}

const std::vector<Property>& WipePresetTemplate::getProperties() const
{
    // Built on the first call and shared by all later ones, so the returned reference stays valid.
    // The angle stops at 359 because 360 degrees would repeat 0.
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        PercentProperty{PropertyKind::Density, 0.01, 1, 0.01, 0},
        UnsignedIntegerProperty{PropertyKind::Angle, 0, 359, true},
    };
    return properties;
}

void WipePresetTemplate::setDefaults(Wave2DParameters& record)
{
    // The list is positional, so its order must match what writeDefaults expects: two colours come
    // first, white and then blue.
    writeDefaults(record,
                  {fullColour(255, 255, 255), fullColour(0, 0, 255), 4000,
                   contour(ContourParameters::Linear, 0, 0, 6553, ContourParameters::RepeatSawtooth), 1, 25, 0});
}
