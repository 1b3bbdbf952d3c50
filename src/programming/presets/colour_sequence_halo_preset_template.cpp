/*
 * Configures the shared 2D Chase template with a radial contour whose colours run in or out. The
 * property list names what can be edited; of those, this class itself answers just Direction,
 * through ownValue and setOwnValue, and keeps it in record.option. Defaults and random values go
 * into the same record through inherited helpers.
 */
#include "programming/presets/colour_sequence_halo_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString ColourSequenceHaloPresetTemplate::getName()
{
    return QCoreApplication::translate("ColourSequenceHaloPresetTemplate", "Colour Sequence Halo");
}

QStringList ColourSequenceHaloPresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White", "Halo"});
}

const QUuid& ColourSequenceHaloPresetTemplate::staticUuid()
{
    static const QUuid uuid("{93F0C0C3-82A7-4CC7-BD4D-B1F65EDBFCAA}");
    return uuid;
}

// The loop limits repeat those of the LoopTime property in getProperties, so a change to one needs
// the same change to the other.
ColourSequenceHaloPresetTemplate::ColourSequenceHaloPresetTemplate(const Library& library)
    : Chase2DTemplateBase(library, {.fade = Chase2DFeatures::Fade::Step, .loopMinimum = 500, .loopMaximum = 3600000})
{
}

const std::vector<Property>& ColourSequenceHaloPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        UnsignedIntegerProperty{PropertyKind::ColourCount, 3, 10, false},
        TimeProperty{PropertyKind::LoopTime, 500, 3600000},
        PercentProperty{PropertyKind::FadeFraction, 0, 1, 0.1, 2},
        DiscreteProperty{PropertyKind::Direction, {{0, "In"}, {1, "Out"}}},
    };
    return properties;
}

void ColourSequenceHaloPresetTemplate::setDefaults(Chase2DParameters& record)
{
    // Four colours share the 5000 ms loop at 1250 ms each, so the second time equals one whole
    // step.
    writeDefaults(record, {{fullColour(190, 229, 255), fullColour(175, 87, 255), fullColour(103, 253, 255),
                            fullColour(255, 66, 97)},
                           5000,
                           1250,
                           contour(ContourParameters::Radial, 0, 0, 32768, ContourParameters::RepeatSawtooth),
                           0});
}

QVariant ColourSequenceHaloPresetTemplate::ownValue(const Chase2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Direction:
        // Stored and shown values are swapped: option 1 reads as 0 (In), and every other option as
        // 1 (Out).
        return QVariant(record.option == 1 ? 0 : 1);
    default:
        return QVariant();
    }
}

void ColourSequenceHaloPresetTemplate::setOwnValue(Chase2DParameters& record, const PropertyKey& key,
                                                   const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Direction:
        // Mirrors ownValue. A value that does not convert gives 0 from toUInt and therefore
        // selects In, stored as option 1.
        record.option = value.toUInt() == 0 ? 1 : 0;
        break;
    default:
        break;
    }
}

void ColourSequenceHaloPresetTemplate::randomise(Chase2DParameters& record)
{
    PresetRandom random;
    randomiseCountAndColours(record, random);
    // Whole seconds from 1 to 120, which stay inside the 500 to 3600000 ms loop limits.
    setLoopTime(record, std::int64_t(random.uniform(1, 120)) * 1000);
    setFadeFraction(record, randomFraction(random));
    record.option = random.uniform(0, 1) == 0 ? 1 : 0;
}
