/*
 * Supplies the name, tags, defaults and random values of one preset, and handles its colour, on
 * top of GradientMeshTemplateBase. Edits arrive as a property key and a value, and ownValue and
 * setOwnValue answer for the colour keys straight from the record. LoopTime is listed as a
 * property but isn't handled by that pair.
 */
#include "programming/presets/curtains_in_the_breeze_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString CurtainsInTheBreezePresetTemplate::getName()
{
    return QCoreApplication::translate("CurtainsInTheBreezePresetTemplate", "Curtains In The Breeze");
}

QStringList CurtainsInTheBreezePresetTemplate::categories()
{
    return translatedTags({"Vertical"});
}

const QUuid& CurtainsInTheBreezePresetTemplate::staticUuid()
{
    static const QUuid uuid("{53E082E4-4066-4627-99BF-2F436BBB14B9}");
    return uuid;
}

// The two bounds repeat those of the LoopTime property below and have to change with them.
CurtainsInTheBreezePresetTemplate::CurtainsInTheBreezePresetTemplate(const Library& library)
    : GradientMeshTemplateBase(library, 10000, 300000)
{
}

const std::vector<Property>& CurtainsInTheBreezePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        TimeProperty{PropertyKind::LoopTime, 10000, 300000},
    };
    return properties;
}

void CurtainsInTheBreezePresetTemplate::setDefaults(GradientMeshParameters& record)
{
    writeDefaults(record, {{fullColour(255, 0, 0), fullColour(0, 0, 0)}, 60000, 16, 2, 1, 4, 65536, 65536, 1, 16, 1});
}

QVariant CurtainsInTheBreezePresetTemplate::ownValue(const GradientMeshParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return key.index < record.colours.size() ? colourValue(record.colours[key.index]) : QVariant();
    case PropertyKind::ColourCount:
        // The default record holds two colours, red and black, yet the count reported is 1, so the
        // black one isn't announced as editable.
        return QVariant(1);
    default:
        return QVariant();
    }
}

void CurtainsInTheBreezePresetTemplate::setOwnValue(GradientMeshParameters& record, const PropertyKey& key,
                                                    const QVariant& value)
{
    // An index past the stored colours is ignored; the list never grows here.
    if (key.kind == PropertyKind::Colour && key.index < record.colours.size())
        record.colours[key.index] = colourFrom(value);
}

void CurtainsInTheBreezePresetTemplate::randomise(GradientMeshParameters& record)
{
    PresetRandom random;
    const std::vector<RGBData> colours = randomColours(random, 1);
    // An empty result leaves the colour as it was.
    if (!colours.empty())
        setOwnValue(record, {PropertyKind::Colour}, colourValue(colours.front()));
    randomiseLoopTime(record, random, 10, 120);
}
