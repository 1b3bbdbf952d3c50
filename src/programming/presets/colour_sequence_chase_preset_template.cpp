/*
 * Supplies the name, tags, id, property list and defaults for the colour sequence that has a
 * direction, while ColourSequenceTemplateBase reads, writes and randomises the values.
 */
#include "programming/presets/colour_sequence_chase_preset_template.h"

#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

// Passing true switches on PropertyKind::Direction in the base class; with false, the Direction
// entry listed in getProperties would read as an invalid QVariant and ignore edits.
ColourSequenceChasePresetTemplate::ColourSequenceChasePresetTemplate(const Library& library)
    : ColourSequenceTemplateBase(library, true)
{
}

QString ColourSequenceChasePresetTemplate::getName()
{
    return QCoreApplication::translate("ColourSequenceChasePresetTemplate", "Colour Sequence Chase");
}

QStringList ColourSequenceChasePresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White"});
}

const QUuid& ColourSequenceChasePresetTemplate::staticUuid()
{
    static const QUuid uuid("{067FB6E4-4C65-486B-A680-11F61E1670C1}");
    return uuid;
}

const std::vector<Property>& ColourSequenceChasePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        UnsignedIntegerProperty{PropertyKind::ColourCount, 3, 10, false},
        TimeProperty{PropertyKind::StepTime, 100, 3600000},
        PercentProperty{PropertyKind::FadeFraction, 0.0, 1.0, 0.1, 2},
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
    };
    return properties;
}

void ColourSequenceChasePresetTemplate::setDefaults(ChaseParameters& record)
{
    // The 32000 ms loop over the four default colours gives 8000 ms a step, with no fade and
    // offset style 1.
    writeSequenceDefaults(record, 32000, 0, 1);
}
