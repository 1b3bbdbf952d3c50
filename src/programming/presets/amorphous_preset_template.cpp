/*
 * Maps the editor's two colours to the ends of a noise record's gradient, position 0 for index 0
 * and 65535 for index 1. A single shown scale stands for both scales of the record, while speed is
 * left to the base class's helpers. Defaults, edits and randomising all use those same two end
 * positions.
 */
#include "programming/presets/amorphous_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString AmorphousPresetTemplate::getName()
{
    return QCoreApplication::translate("AmorphousPresetTemplate", "Amorphous");
}

QStringList AmorphousPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Organic"});
}

const QUuid& AmorphousPresetTemplate::staticUuid()
{
    static const QUuid uuid("{24DCA1FD-5F4B-4FD3-BABC-585B546752BD}");
    return uuid;
}

AmorphousPresetTemplate::AmorphousPresetTemplate(const Library& library)
    : PerlinNoiseTemplateBase(library)
{
}

const std::vector<Property>& AmorphousPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        PercentProperty{PropertyKind::Speed, 0.02, 1, 0.1, 2},
        FloatingPointProperty{PropertyKind::Scale, 1, 8, 0.1, 3},
    };
    return properties;
}

void AmorphousPresetTemplate::setDefaults(PerlinNoiseParameters& record)
{
    // Cleared first, so that stops of an earlier gradient do not survive between the two new ends.
    record.gradient.clear();
    record.gradient.insertStop(0, fullColour(255, 0, 0));
    record.gradient.insertStop(65535, fullColour(0, 0, 255));
    writeDefaults(record, {55000, 2.0f, 2.0f, 10.0f, 1, 1, 1});
}

QVariant AmorphousPresetTemplate::getValue(const PerlinNoiseParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // The index is checked before the position is chosen; otherwise index 2 and above would
        // all read the colour at 65535.
        return key.index < 2 ? colourValue(record.gradient.getColourAt(key.index == 0 ? 0 : 65535)) : QVariant();
    case PropertyKind::ColourCount:
        // Constant, and setValue has no case for it, so an attempt to change the count has no
        // effect.
        return QVariant(2);
    case PropertyKind::Scale:
        // Reading one scale is enough because setValue and randomise store the same number in
        // both.
        return QVariant(record.scale1);
    case PropertyKind::Speed:
        return speedValue(record, SpeedBase);
    default:
        return QVariant();
    }
}

void AmorphousPresetTemplate::setValue(PerlinNoiseParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        if (key.index < 2)
            putStop(record.gradient, key.index == 0 ? 0 : 65535, colourFrom(value));
        break;
    case PropertyKind::Scale:
        record.scale1 = record.scale2 = value.toFloat();
        break;
    case PropertyKind::Speed:
        setSpeed(record, SpeedBase, value);
        break;
    default:
        break;
    }
}

void AmorphousPresetTemplate::randomise(PerlinNoiseParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    putStop(record.gradient, 0, first);
    putStop(record.gradient, 65535, second);
    randomiseSpeed(record, SpeedBase, random);
    // Whole numbers within the 1 to 8 that the editor offers.
    record.scale1 = record.scale2 = static_cast<float>(random.uniform(1, 8));
}
