/*
 * Exposes three editable colours out of a longer gradient mesh list in which they alternate with
 * dark entries. Reading, writing and randomising share the rule that colour i sits at position 2i
 * + 1, and each checks the list's length first because a record may hold fewer colours than the
 * defaults.
 */
#include "programming/presets/aurora_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString AuroraPresetTemplate::getName()
{
    return QCoreApplication::translate("AuroraPresetTemplate", "Aurora");
}

QStringList AuroraPresetTemplate::categories()
{
    return translatedTags({"Nature", "Space", "Vertical"});
}

const QUuid& AuroraPresetTemplate::staticUuid()
{
    static const QUuid uuid("{E0EF1E77-80AA-4BBC-BCC8-9F5203B540B8}");
    return uuid;
}

// The same limits appear in the LoopTime property below; change both together.
AuroraPresetTemplate::AuroraPresetTemplate(const Library& library)
    : GradientMeshTemplateBase(library, 10000, 300000)
{
}

const std::vector<Property>& AuroraPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        TimeProperty{PropertyKind::LoopTime, 10000, 300000},
    };
    return properties;
}

void AuroraPresetTemplate::setDefaults(GradientMeshParameters& record)
{
    // Seven entries put the lit colours at positions 1, 3 and 5, with black on both sides of each.
    writeDefaults(record, {{fullColour(0, 0, 0), fullColour(0, 193, 0), fullColour(0, 0, 0), fullColour(0, 81, 255),
                            fullColour(0, 0, 0), fullColour(117, 0, 77), fullColour(0, 0, 0)},
                           60000,
                           8,
                           2,
                           0,
                           8,
                           65536,
                           32768,
                           1,
                           4,
                           28313});
}

QVariant AuroraPresetTemplate::ownValue(const GradientMeshParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour: {
        // Index 2 gives position 5, so a list of five colours has no third colour and yields an
        // invalid value.
        const std::size_t position = 2u * key.index + 1u;
        return key.index < 3 && position < record.colours.size() ? colourValue(record.colours[position]) : QVariant();
    }
    case PropertyKind::ColourCount:
        return QVariant(3);
    default:
        return QVariant();
    }
}

void AuroraPresetTemplate::setOwnValue(GradientMeshParameters& record, const PropertyKey& key, const QVariant& value)
{
    const std::size_t position = 2u * key.index + 1u;
    // An index past the third colour or a position past the list's end leaves the record
    // unchanged.
    if (key.kind == PropertyKind::Colour && key.index < 3 && position < record.colours.size())
        record.colours[position] = colourFrom(value);
}

void AuroraPresetTemplate::randomise(GradientMeshParameters& record)
{
    PresetRandom random;
    const std::vector<RGBData> colours = randomColours(random, 3);
    // Stops at the shorter of the two lists and steps over the even positions, so the dark entries
    // stay as they are.
    for (std::size_t i = 0; i < colours.size() && 2 * i + 1 < record.colours.size(); ++i)
        record.colours[2 * i + 1] = colours[i];
    randomiseLoopTime(record, random, 10, 120);
}
