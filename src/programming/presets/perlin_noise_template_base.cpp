/*
 * Translates between the user's speed or loop time and the one timing field of a
 * PerlinNoiseParameters record. Speed and loop time are two views of that field, so setting either
 * replaces the other. The gradient is left to the derived presets.
 */
#include "programming/presets/perlin_noise_template_base.h"

#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/preset_template_values.h"

#include <algorithm>

using namespace PresetTemplates;

void PerlinNoiseTemplateBase::writeDefaults(PerlinNoiseParameters& record, const Defaults& defaults)
{
    record.timingFlag = true;
    record.timing = defaults.loopTime;
    record.value1 = 0;
    record.scale1 = defaults.xScale;
    record.scale2 = defaults.yScale;
    record.scale3 = defaults.value;
    record.value2 = defaults.depth;
    record.value3 = defaults.variant;
    record.value4 = defaults.seed;
}

QVariant PerlinNoiseTemplateBase::speedValue(const PerlinNoiseParameters& record, std::uint32_t base)
{
    // The subtraction is done in double, so a loop longer than the base gives a negative speed
    // instead of wrapping.
    return QVariant((static_cast<double>(base) - record.timing) / 100000.0);
}

void PerlinNoiseTemplateBase::setSpeed(PerlinNoiseParameters& record, std::uint32_t base, const QVariant& value)
{
    const double x = value.toDouble();
    const double loop = base - std::min(x, 1.0) * 100000.0;
    // The negated test also sends NaN to the slowest loop. With base 130000, speed 0.5 gives
    // 80000, while 1 or more gives 30000. The base must be at least 100000, or the unsigned lower
    // limit wraps.
    record.timing =
        !(x >= 0.02) ? base - 2000 : static_cast<std::uint32_t>(truncatedWithin(loop, base - 100000, base - 2000));
}

void PerlinNoiseTemplateBase::randomiseSpeed(PerlinNoiseParameters& record, std::uint32_t base, PresetRandom& random)
{
    setSpeed(record, base, QVariant(random.uniform(2, 20) / 20.0));
}

QVariant PerlinNoiseTemplateBase::loopValue(const PerlinNoiseParameters& record)
{
    return QVariant(static_cast<unsigned int>(record.timing));
}

void PerlinNoiseTemplateBase::setLoopTime(PerlinNoiseParameters& record, const QVariant& value)
{
    record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, 30000, 300000));
}

void PerlinNoiseTemplateBase::randomiseLoopTime(PerlinNoiseParameters& record, PresetRandom& random)
{
    setLoopTime(record, timeValue(std::chrono::milliseconds(random.uniform(30, 120) * 1000)));
}

QIcon PerlinNoiseTemplateBase::getIcon(const PerlinNoiseParameters& record, const QSize& size) const
{
    return QIcon(GradientNoisePreset::previewPixmap(record, size.width(), size.height()));
}
