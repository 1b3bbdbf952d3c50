/*
 * Describes the yin-yang preset by its translated name and tags, fixed id, editable properties and
 * starting values; the constructor asks Wave2DTemplateBase for rotation and gives random loops the
 * bounds 4 and 20.
 */
#include "programming/presets/yin_yang_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString YinYangPresetTemplate::getName()
{
    return QCoreApplication::translate("YinYangPresetTemplate", "Yin Yang");
}

QStringList YinYangPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Geometric", "Rotating", "Tunable White"});
}

const QUuid& YinYangPresetTemplate::staticUuid()
{
    static const QUuid uuid("{70D2C628-9921-4369-8790-CDCC3AF6D8C1}");
    return uuid;
}

YinYangPresetTemplate::YinYangPresetTemplate(const Library& library)
    : Wave2DTemplateBase(library, {.rotation = true, .randomLoopMin = 4, .randomLoopMax = 20})
{
}

const std::vector<Property>& YinYangPresetTemplate::getProperties() const
{
    // Each direction pairs a number with its text, 0 for clockwise and 1 for anticlockwise;
    // swapping the numbers would reverse the meaning of values already set.
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        DiscreteProperty{PropertyKind::RotationDirection, {{0, "Clockwise"}, {1, "Anticlockwise"}}},
    };
    return properties;
}

void YinYangPresetTemplate::setDefaults(Wave2DParameters& record)
{
    // Positional like the wave record it fills: white comes first, then black.
    writeDefaults(record,
                  {fullColour(255, 255, 255), fullColour(0, 0, 0), 4000,
                   contour(ContourParameters::Conical, 45, 135, 65536, ContourParameters::RepeatTriangle), 3, 100, 0});
}
