/*
 * Maps the properties of a two-colour wave onto the fields of a wave record. Reads and writes
 * first go to shared helpers for the colours and the loop time; what those decline is handled here
 * as density or direction. The template adds no state of its own, so the record alone holds the
 * settings.
 */
#include "programming/presets/chase_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString ChasePresetTemplate::getName()
{
    return QCoreApplication::translate("ChasePresetTemplate", "Chase");
}

QStringList ChasePresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White", "Wave"});
}

const QUuid& ChasePresetTemplate::staticUuid()
{
    static const QUuid uuid("{43904DD5-7170-47A6-8DAF-DF0E7C506A5A}");
    return uuid;
}

const std::vector<Property>& ChasePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 500, 3600000},
        PercentProperty{PropertyKind::Density, 0.01, 1.0, 0.01, 0},
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
    };
    return properties;
}

// Sets the colours, timing and wave shape together, so a record that held another preset's values
// starts afresh in these fields.
void ChasePresetTemplate::writeChaseDefaults(WaveParameters& record)
{
    record.colourA = fullColour(255, 0, 0);
    record.colourB = fullColour(255, 255, 0);
    record.timingFlag = true;
    record.timing = 10000;
    record.value1 = 1; // span once
    record.value2 = 1; // repeat count
    record.value3 = 1; // spread
    record.value4 = 1; // sine
    record.direction = 0;
    // Stored in hundredths: 100 reads back as a density of 1.0.
    record.density = 100;
    record.value5 = 0; // phase shift
    record.option = 0; // not inverted
}

void ChasePresetTemplate::setDefaults(WaveParameters& record)
{
    writeChaseDefaults(record);
}

QVariant ChasePresetTemplate::getValue(const WaveParameters& record, const PropertyKey& key) const
{
    // An empty result means that the key is not a colour or loop key, and the switch below takes
    // over.
    if (auto common = twoColourLoopValue(record, key))
        return *common;
    switch (key.kind) {
    case PropertyKind::Density:
        return QVariant(record.density / 100.0);
    case PropertyKind::Direction:
        return flagValue(record.direction);
    default:
        return QVariant();
    }
}

void ChasePresetTemplate::setValue(WaveParameters& record, const PropertyKey& key, const QVariant& value)
{
    // The 500 repeats the lower LoopTime bound in getProperties; change both together.
    if (setTwoColourLoopValue(record, key, value, 500))
        return;
    switch (key.kind) {
    // A density of 0.25 is stored as 25. The clamp keeps the double within the 64-bit range, since
    // converting a larger one is undefined. Narrowing then keeps the remainder: 700.0 becomes
    // 70000 and is stored as 4464.
    case PropertyKind::Density:
        // Unlimited, as the chase has always stored it; only 16 bits are kept.
        record.density = static_cast<std::uint16_t>(
            static_cast<std::int64_t>(std::clamp(value.toDouble() * 100.0, -9.0e18, 9.0e18)));
        break;
    case PropertyKind::Direction:
        record.direction = flagFrom(value);
        break;
    default:
        break;
    }
}

void ChasePresetTemplate::randomise(WaveParameters& record)
{
    PresetRandom random;
    randomiseColourPair(record, random);
    // Loop time and density go through setValue, so random values are converted just like edited
    // ones. The loop is a whole number of seconds from 1 to 30, well inside the bounds.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 30) * 1000)));
    setValue(record, {PropertyKind::Density}, QVariant(random.uniform(1, 100) / 100.0));
    record.direction = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon ChasePresetTemplate::getIcon(const WaveParameters& record, const QSize& size) const
{
    return QIcon(ColourOnColourPreset::preview(record, size.width(), size.height()));
}
