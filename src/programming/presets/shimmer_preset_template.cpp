/*
 * Presents a sparkle record as two colours, a speed and a density. Colours and density are read
 * straight from the record, while the speed lives in m_speed and the record holds only the
 * matching cycle time in value1. setSpeed writes both; when value1 changes by other means,
 * setDefaults included, updateDerived has to run before getValue reports the new speed.
 */
#include "programming/presets/shimmer_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/sparkle_preset.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using namespace PresetTemplates;

QString ShimmerPresetTemplate::getName()
{
    return QCoreApplication::translate("ShimmerPresetTemplate", "Shimmer");
}

QStringList ShimmerPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Noisy", "Organic", "Tunable White"});
}

const QUuid& ShimmerPresetTemplate::staticUuid()
{
    static const QUuid uuid("{85513E28-D873-4C74-993D-A33D19CA23E9}");
    return uuid;
}

const std::vector<Property>& ShimmerPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        PercentProperty{PropertyKind::Speed, 0.01, 1.0, 0.01, 0},
        PercentProperty{PropertyKind::Density, 0.01, 1.0, 0.01, 0},
    };
    return properties;
}

// Rounding undoes the truncation in setSpeed: speed 0.35 is stored as cycle 1428, and 50000 / 1428
// = 35.01 rounds to 35, giving 0.35 again.
void ShimmerPresetTemplate::updateDerived(SparkleParameters& record)
{
    // Two decimals; a record without a cycle (damaged) shows no speed.
    m_speed = record.value1 > 0 ? std::round(50000.0 / record.value1) / 100.0 : 0.0;
}

void ShimmerPresetTemplate::setDefaults(SparkleParameters& record)
{
    record.colourA = fullColour(0, 0, 0);
    record.colourB = fullColour(255, 235, 185);
    record.value1 = 10000;
    // Reads back as 19660 / 65536, just under 0.3.
    record.density = 19660;
}

QVariant ShimmerPresetTemplate::getValue(const SparkleParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(key.index == 0 ? record.colourA : record.colourB);
    case PropertyKind::ColourCount:
        return QVariant(2);
    case PropertyKind::Speed:
        return QVariant(m_speed);
    case PropertyKind::Density:
        return QVariant(record.density / 65536.0);
    default:
        return QVariant();
    }
}

void ShimmerPresetTemplate::setSpeed(SparkleParameters& record, double speed)
{
    // The clamp keeps the divisor above zero and the cycle between 500 (speed 1.0) and 50000
    // (speed 0.01).
    m_speed = std::clamp(speed, 0.01, 1.0);
    record.value1 = static_cast<std::int32_t>(500.0 / m_speed);
}

void ShimmerPresetTemplate::setValue(SparkleParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        (key.index == 0 ? record.colourA : record.colourB) = colourFrom(value);
        break;
    case PropertyKind::Speed:
        setSpeed(record, value.toDouble());
        break;
    case PropertyKind::Density: {
        const double x = value.toDouble();
        // Density is a fraction of 65536: 0.5 is stored as 32768, values under 0.01 as 655 and
        // values above 1.0 as 65536.
        record.density = x > 1.0 ? 65536u : static_cast<std::uint32_t>(std::max(x, 0.01) * 65536.0);
        break;
    }
    default:
        break;
    }
}

void ShimmerPresetTemplate::randomise(SparkleParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    record.colourA = first;
    record.colourB = second;
    // Going through setSpeed keeps m_speed in step with the new cycle; a draw of 7 gives speed
    // 0.35.
    setSpeed(record, random.uniform(1, 20) / 20.0);
    setValue(record, {PropertyKind::Density}, QVariant(random.uniform(1, 20) / 20.0));
}

QIcon ShimmerPresetTemplate::getIcon(const SparkleParameters& record, const QSize& size) const
{
    return QIcon(SparklePreset::preview(record, size.width(), size.height()));
}
