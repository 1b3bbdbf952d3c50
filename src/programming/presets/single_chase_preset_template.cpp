/*
 * Edits a burst record as two colours, a loop time, a density and a direction. getValue and
 * setValue each offer the key to a shared helper first and deal with density and direction only
 * when the helper declines it. setDefaults also fills fields that no property exposes, such as the
 * style, and randomise leaves those as they are.
 */
#include "programming/presets/single_chase_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/burst_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString SingleChasePresetTemplate::getName()
{
    // Both strings form the lookup key for Qt's translators, so changing either one loses the
    // existing translations.
    return QCoreApplication::translate("SingleChasePresetTemplate", "Single Chase");
}

QStringList SingleChasePresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White"});
}

const QUuid& SingleChasePresetTemplate::staticUuid()
{
    static const QUuid uuid("{FCA139B7-307B-45C6-874B-B4C56E3F0F5F}");
    return uuid;
}

const std::vector<Property>& SingleChasePresetTemplate::getProperties() const
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        PercentProperty{PropertyKind::Density, 0.01, 1.0, 0.01, 0},
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
    };
    return properties;
}

void SingleChasePresetTemplate::setDefaults(BurstParameters& record)
{
    record.colourA = fullColour(255, 255, 255);
    record.colourB = fullColour(0, 0, 255);
    record.timingFlag = true;
    record.timing = 10000;
    record.value1 = 1; // buddy
    record.value2 = 1; // repeat
    record.style = 1;  // sine
    record.direction = 0;
    record.value3 = 0; // phase shift
    record.option = 0; // the pulse width is a percentage
    record.density = 100;
    record.value4 = 100; // pulse speed
}

QVariant SingleChasePresetTemplate::getValue(const BurstParameters& record, const PropertyKey& key) const
{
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

void SingleChasePresetTemplate::setValue(BurstParameters& record, const PropertyKey& key, const QVariant& value)
{
    // The 1000 is the same number as the lower LoopTime bound in getProperties; keep the two
    // equal.
    if (setTwoColourLoopValue(record, key, value, 1000))
        return;
    switch (key.kind) {
    case PropertyKind::Density: {
        const double x = value.toDouble();
        // Density is kept as a whole percentage from 1 to 100: 0.5 becomes 50, anything under 0.01
        // becomes 1 and anything over 1.0 becomes 100.
        record.density = x < 0.01 ? 1 : static_cast<std::uint16_t>(std::min(x, 1.0) * 100.0);
        break;
    }
    case PropertyKind::Direction:
        record.direction = flagFrom(value);
        break;
    default:
        break;
    }
}

void SingleChasePresetTemplate::randomise(BurstParameters& record)
{
    PresetRandom random;
    randomiseColourPair(record, random);
    // Loop time and density pass through setValue, so random values obey the same limits as edited
    // ones; a draw of 12 gives 12000 ms.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 30) * 1000)));
    setValue(record, {PropertyKind::Density}, QVariant(random.uniform(10, 100) / 100.0));
    record.direction = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon SingleChasePresetTemplate::getIcon(const BurstParameters& record, const QSize& size) const
{
    return QIcon(BurstPreset::preview(record, size.width(), size.height()));
}
