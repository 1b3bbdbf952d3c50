/*
 * Supplies the identity, property list and defaults for the sequence without a direction; all
 * value handling is inherited from ColourSequenceTemplateBase.
 */
#include "programming/presets/colour_sequence_preset_template.h"

#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

// The false matches the missing Direction entry in getProperties: the base class then answers that
// key with an invalid QVariant and ignores attempts to set it.
ColourSequencePresetTemplate::ColourSequencePresetTemplate(const Library& library)
    : ColourSequenceTemplateBase(library, false)
{
}

QString ColourSequencePresetTemplate::getName()
{
    return QCoreApplication::translate("ColourSequencePresetTemplate", "Colour Sequence");
}

QStringList ColourSequencePresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White", "Uniform"});
}

const QUuid& ColourSequencePresetTemplate::staticUuid()
{
    static const QUuid uuid("{57B7E3DD-C696-4EAD-971C-F01BBFFADA26}");
    return uuid;
}

const std::vector<Property>& ColourSequencePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        UnsignedIntegerProperty{PropertyKind::ColourCount, 3, 10, false},
        TimeProperty{PropertyKind::StepTime, 100, 3600000},
        PercentProperty{PropertyKind::FadeFraction, 0.0, 1.0, 0.1, 2},
    };
    return properties;
}

void ColourSequencePresetTemplate::setDefaults(ChaseParameters& record)
{
    // Four colours in 8000 ms make 2000 ms a step, of which the 250 ms fade is an eighth; offset
    // style 0.
    writeSequenceDefaults(record, 8000, 250, 0);
}
