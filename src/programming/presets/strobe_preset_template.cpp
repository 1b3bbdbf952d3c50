/*
 * Lets the user edit a strobe's colour, cycle time and density, the share of the cycle the light
 * is on. The record stores the on time in milliseconds, not the share, so the share lives in
 * m_onFraction and the on time is recalculated after each edit of either value. As that member
 * belongs to the instance, updateDerived has to read it from a record before that record's cycle
 * is edited.
 */
#include "programming/presets/strobe_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/strobe_preset.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

namespace {

// Cycle limits in milliseconds, used both for the offered property and for limiting edits.
constexpr std::int64_t MinCycle = 200;
constexpr std::int64_t MaxCycle = 10000;

// cycle x fraction, truncated and kept to its low 16 bits.
std::int32_t onTime(std::int32_t cycle, double fraction)
{
    // A cycle of 1000 at 0.1 gives 100. The longest cycle, 10000 at 1.0, still fits in 16 bits.
    return static_cast<std::int32_t>(static_cast<std::uint16_t>(static_cast<std::int64_t>(cycle * fraction)));
}

} // namespace

QString StrobePresetTemplate::getName()
{
    return QCoreApplication::translate("StrobePresetTemplate", "Strobe");
}

QStringList StrobePresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White", "Uniform"});
}

const QUuid& StrobePresetTemplate::staticUuid()
{
    static const QUuid uuid("{428C3902-A7E7-428D-8B04-35985E62A588}");
    return uuid;
}

const std::vector<Property>& StrobePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, MinCycle, MaxCycle},
        PercentProperty{PropertyKind::Density, 0.1, 1.0, 0.01, 0},
    };
    return properties;
}

void StrobePresetTemplate::updateDerived(StrobeParameters& record)
{
    // A record without a cycle (damaged) keeps the share the template has.
    if (record.timing > 0)
        m_onFraction = static_cast<double>(record.value1) / static_cast<double>(record.timing);
}

void StrobePresetTemplate::setDefaults(StrobeParameters& record)
{
    // Leaves m_onFraction alone; updateDerived would read these values back as 100 / 1000 = 0.1.
    record.colour = fullColour(255, 255, 255);
    record.timing = 1000;
    record.value1 = 100;
    record.option = 0;
}

QVariant StrobePresetTemplate::getValue(const StrobeParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(record.colour);
    case PropertyKind::ColourCount:
        return QVariant(1);
    case PropertyKind::Density:
        // Comes from the member rather than the record, so truncation of the stored on time does
        // not show in the editor.
        return QVariant(m_onFraction);
    case PropertyKind::LoopTime:
        return QVariant(int(record.timing));
    default:
        return QVariant();
    }
}

void StrobePresetTemplate::setOnFraction(StrobeParameters& record, double fraction)
{
    // The limits repeat those of the density property.
    m_onFraction = std::clamp(fraction, 0.1, 1.0);
    record.value1 = onTime(record.timing, m_onFraction);
}

void StrobePresetTemplate::setCycleTime(StrobeParameters& record, std::int64_t milliseconds)
{
    record.timing = static_cast<std::int32_t>(milliseconds);
    // Keeps the share when the cycle changes: at 0.1, going from 1000 to 2000 moves the on time
    // from 100 to 200.
    record.value1 = onTime(record.timing, m_onFraction);
}

void StrobePresetTemplate::setValue(StrobeParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        record.colour = colourFrom(value);
        break;
    case PropertyKind::Density:
        setOnFraction(record, value.toDouble());
        break;
    case PropertyKind::LoopTime:
        setCycleTime(record, millisecondsFrom(value, MinCycle, MaxCycle));
        break;
    default:
        break;
    }
}

void StrobePresetTemplate::randomise(StrobeParameters& record)
{
    PresetRandom random;
    record.colour = hueColour(random.raw());
    // This first writes an on time from the old share; the next call replaces it using the new
    // cycle. Draws of 3 and 5 give a 3000 cycle with 1500 on. The option is not touched.
    setCycleTime(record, std::int64_t(random.uniform(1, 10)) * 1000);
    setOnFraction(record, random.uniform(1, 10) / 10.0);
}

QIcon StrobePresetTemplate::getIcon(const StrobeParameters& record, const QSize& size) const
{
    // The preview reads only the colour and option, so cycle and density edits do not alter the
    // icon.
    return QIcon(StrobePreset::preview(record, size.width(), size.height()));
}
