/*
 * Configures the shared 2D Chase template with a linear contour that can be turned. Of the listed
 * properties this class itself handles just Angle, which it reads from and writes to
 * record.contour.angle in reversed form. Defaults and random values are written to the same record
 * with helpers inherited from Chase2DTemplateBase.
 */
#include "programming/presets/colour_sequence_wipe_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString ColourSequenceWipePresetTemplate::getName()
{
    return QCoreApplication::translate("ColourSequenceWipePresetTemplate", "Colour Sequence Wipe");
}

QStringList ColourSequenceWipePresetTemplate::categories()
{
    return translatedTags({"Basic", "Rotatable", "Tunable White", "Wipe"});
}

const QUuid& ColourSequenceWipePresetTemplate::staticUuid()
{
    static const QUuid uuid("{ED5EBD15-5250-4612-BAC4-F475AFF286CD}");
    return uuid;
}

// The loop limits repeat the LoopTime range in getProperties, so the two have to change together.
ColourSequenceWipePresetTemplate::ColourSequenceWipePresetTemplate(const Library& library)
    : Chase2DTemplateBase(library, {.fade = Chase2DFeatures::Fade::Step, .loopMinimum = 1000, .loopMaximum = 3600000})
{
}

const std::vector<Property>& ColourSequenceWipePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        UnsignedIntegerProperty{PropertyKind::ColourCount, 3, 10, false},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        PercentProperty{PropertyKind::FadeFraction, 0, 1, 0.1, 2},
        UnsignedIntegerProperty{PropertyKind::Angle, 0, 359, true},
    };
    return properties;
}

void ColourSequenceWipePresetTemplate::setDefaults(Chase2DParameters& record)
{
    writeDefaults(record, {{fullColour(190, 229, 255), fullColour(175, 87, 255), fullColour(103, 253, 255),
                            fullColour(255, 66, 97)},
                           8000,
                           0,
                           contour(ContourParameters::Linear, 0, 0, 16384, ContourParameters::RepeatSawtooth),
                           0});
}

QVariant ColourSequenceWipePresetTemplate::ownValue(const Chase2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Angle:
        // The angle shown is the reverse of the one stored. This helper and reversedAngleFrom in
        // setOwnValue belong together; replacing only one would make an angle read back
        // differently from how it was set.
        return reversedAngleValue(record.contour.angle);
    default:
        return QVariant();
    }
}

void ColourSequenceWipePresetTemplate::setOwnValue(Chase2DParameters& record, const PropertyKey& key,
                                                   const QVariant& value)
{
    // Other keys leave the record unchanged.
    if (key.kind == PropertyKind::Angle)
        record.contour.angle = reversedAngleFrom(value);
}

void ColourSequenceWipePresetTemplate::randomise(Chase2DParameters& record)
{
    PresetRandom random;
    randomiseCountAndColours(record, random);
    // Whole seconds from 1 to 20; the smallest draw is exactly the 1000 ms minimum.
    setLoopTime(record, std::int64_t(random.uniform(1, 20)) * 1000);
    setFadeFraction(record, randomFraction(random));
    // Draws 0 to 7 give 360, 315, 270 and so on down to 45: eight directions an eighth of a turn
    // apart, with 360 standing in for 0.
    record.contour.angle = static_cast<std::uint16_t>(360 - 45 * random.uniform(0, 7));
}
