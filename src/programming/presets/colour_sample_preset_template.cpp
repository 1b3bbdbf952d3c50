/*
 * Edits a record whose colours all follow from one start colour, a count and a seed. Every change
 * to the count or the start colour ends in regenerateColours, so the list never lags behind them.
 * Step time and fade fraction are answered from m_timing, not from the record, which is why
 * updateDerived must run after the record was changed from outside.
 */
#include "programming/presets/colour_sample_preset_template.h"

#include "model/core/colour_generator.h"
#include "pellin_core/colour_conversion.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/random_preset.h"

#include <QCoreApplication>

#include <algorithm>
#include <random>

using namespace PresetTemplates;

namespace {

constexpr unsigned int MinCount = 3;
constexpr unsigned int MaxCount = 40;
// Step limits in milliseconds, one second to one hour, used both for the property shown and for
// incoming values.
constexpr std::int64_t MinStep = 1000;
constexpr std::int64_t MaxStep = 3600000;

} // namespace

QString ColourSamplePresetTemplate::getName()
{
    return QCoreApplication::translate("ColourSamplePresetTemplate", "Colour Sample");
}

QStringList ColourSamplePresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White", "Uniform"});
}

const QUuid& ColourSamplePresetTemplate::staticUuid()
{
    static const QUuid uuid("{989649F6-565B-4D2F-8E0A-C6821AF36A79}");
    return uuid;
}

const std::vector<Property>& ColourSamplePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        UnsignedIntegerProperty{PropertyKind::Count, MinCount, MaxCount, false},
        TimeProperty{PropertyKind::StepTime, MinStep, MaxStep},
        PercentProperty{PropertyKind::FadeFraction, 0.0, 1.0, 0.1, 2},
    };
    return properties;
}

void ColourSamplePresetTemplate::updateDerived(RandomParameters& record)
{
    m_timing.derive(record, record.count);
}

void ColourSamplePresetTemplate::setDefaults(RandomParameters& record)
{
    // Writes the record only; m_timing does not follow until updateDerived runs. A loop of 40000
    // ms over 20 colours then stands for steps of 2000 ms.
    record.timingFlag = true;
    record.timing = 40000;
    record.count = 20;
    record.stepTime = 0;
    record.seed = 14375;
    record.value1 = 0;
    record.value2 = 1;
    record.value3 = 1;
    record.option = 0;
    record.colours.assign(1, fullColour(23, 131, 255));
    record.regenerateColours();
}

QVariant ColourSamplePresetTemplate::getValue(const RandomParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // An empty list yields an invalid value, as front() must not be called on it.
        return record.colours.empty() ? QVariant() : colourValue(record.colours.front());
    case PropertyKind::Count:
        return QVariant(int(record.count));
    case PropertyKind::StepTime:
        return QVariant(m_timing.stepTime());
    case PropertyKind::FadeFraction:
        return QVariant(m_timing.fadeFraction());
    default:
        return QVariant();
    }
}

void ColourSamplePresetTemplate::setStartColour(RandomParameters& record, const RGBData& colour)
{
    if (record.colours.empty())
        record.colours.resize(1);
    record.colours.front() = colour;
    record.regenerateColours();
}

void ColourSamplePresetTemplate::setCount(RandomParameters& record, unsigned int count)
{
    // Clamping before the narrowing matters: 65540 becomes 40, whereas narrowed first it would
    // turn into 4.
    record.count = static_cast<std::uint16_t>(std::clamp(count, MinCount, MaxCount));
    record.regenerateColours();
    // The step time is kept and the loop time follows the clamped count: at 2000 ms per step,
    // going from 20 to 30 colours moves it from 40000 to 60000.
    record.timing = m_timing.loopTime(record.count);
}

void ColourSamplePresetTemplate::setValue(RandomParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        setStartColour(record, colourFrom(value));
        break;
    case PropertyKind::Count:
        // Input that does not convert to a number arrives as 0 and ends up as the minimum of 3.
        setCount(record, value.toUInt());
        break;
    case PropertyKind::StepTime:
        m_timing.setStepTime(record, millisecondsFrom(value, MinStep, MaxStep));
        break;
    case PropertyKind::FadeFraction:
        m_timing.setFadeFraction(record, value.toDouble());
        break;
    default:
        break;
    }
}

void ColourSamplePresetTemplate::randomise(RandomParameters& record)
{
    PresetRandom random;
    // The count goes first, with a loop time still based on the old step; setStepTime below then
    // replaces it.
    setCount(record, static_cast<unsigned int>(random.uniform(3, 40)));
    // The hue is spread over a scale of 65536, with saturation and value both at full scale.
    const auto hue = static_cast<int>(random.canonical() * 65536.0);
    int r = 0;
    int g = 0;
    int b = 0;
    hsvToRgb(hue, 65536, 65536, r, g, b);
    setStartColour(record, fullColour(r, g, b));
    m_timing.setStepTime(record, std::int64_t(random.uniform(1, 60)) * 1000);
    // Weights for fractions in steps of 0.125, with a sum of 8. No fade and a full fade each come
    // up a quarter of the time, 0.125 to 0.5 an eighth each, and 0.625 to 0.875 never.
    std::discrete_distribution<int> fades{2, 1, 1, 1, 1, 0, 0, 0, 2};
    m_timing.setFadeFraction(record, fades(random.twister()) * 0.125);
}

QIcon ColourSamplePresetTemplate::getIcon(const RandomParameters& record, const QSize& size) const
{
    return QIcon(RandomPreset::preview(record, size.width(), size.height()));
}
