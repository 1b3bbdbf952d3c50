/*
 * Edits a Tiles record through property keys. Most properties map straight to record fields, but
 * the fade is stored as a time in value1 and shown as a fraction of one step, so the class keeps
 * that fraction in m_fadeFraction. updateDerived works it out from the record and has to run after
 * a record is loaded or given defaults, before the loop time is edited. From then on setValue and
 * setFade keep value1 in line with the fraction and the loop time.
 */
#include "programming/presets/dotrelle_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/tiles_preset.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

using namespace PresetTemplates;

QString DotrellePresetTemplate::getName()
{
    return QCoreApplication::translate("DotrellePresetTemplate", "Dotrelle");
}

QStringList DotrellePresetTemplate::categories()
{
    return translatedTags({"Abstract", "Geometric", "Tunable White"});
}

const QUuid& DotrellePresetTemplate::staticUuid()
{
    static const QUuid uuid("{582EE5CB-07DE-4D58-9C58-7028B9C1F7B9}");
    return uuid;
}

namespace {

// The two stops of each colour step.
constexpr std::array<std::array<std::uint16_t, 2>, 3> StepStops{{{0, 21845}, {21846, 43690}, {43691, 65535}}};

// One step of the loop; 0 for a damaged record without steps.
double stepTime(const TilesParameters& record)
{
    // A timing of 60000 and a value2 of 4 give 15000.
    return record.value2 != 0 ? static_cast<double>(record.timing) / record.value2 : 0.0;
}

std::uint8_t tileSize(const QVariant& value)
{
    // Text that is no number converts to 0 and so becomes 1; the cap of 100 keeps the cast to a
    // byte lossless.
    return static_cast<std::uint8_t>(std::clamp(value.toUInt(), 1u, 100u));
}

} // namespace

const std::vector<Property>& DotrellePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 10000, 300000},
        PercentProperty{PropertyKind::FadeFraction, 0, 1, 0.1, 2},
        UnsignedIntegerProperty{PropertyKind::Width, 1, 100, false},
        UnsignedIntegerProperty{PropertyKind::Height, 1, 100, false},
    };
    return properties;
}

void DotrellePresetTemplate::setDefaults(TilesParameters& record)
{
    record.gradient.clear();
    const RGBData colours[] = {fullColour(255, 0, 0), fullColour(0, 0, 255), fullColour(255, 125, 0)};
    for (std::size_t i = 0; i < StepStops.size(); ++i) {
        // Both ends of a step get the same colour, which keeps it flat from, say, 0 to 21845 and
        // changes it between 21845 and 21846.
        for (const std::uint16_t position : StepStops[i])
            record.gradient.insertStop(position, colours[i]);
    }
    record.timingFlag = true;
    record.timing = 60000;
    record.value1 = 7500;
    record.value2 = 4;
    record.value3 = 6;
    record.width = 3;
    record.height = 4;
    record.value4 = 1;
    record.value5 = 34625;
}

void DotrellePresetTemplate::updateDerived(TilesParameters& record)
{
    const double step = stepTime(record);
    // With the defaults a step lasts 15000 and value1 is 7500, so the fraction is 0.5. A record
    // without steps gives 0 instead of a division by zero.
    m_fadeFraction = step > 0 ? record.value1 / step : 0.0;
}

void DotrellePresetTemplate::setFade(TilesParameters& record) const
{
    // The bounds keep the result within std::int32_t, since timing is unsigned and may be larger
    // in a loaded record.
    record.value1 = static_cast<std::int32_t>(truncatedWithin(stepTime(record) * m_fadeFraction, 0, 0x7FFFFFFF));
}

QVariant DotrellePresetTemplate::getValue(const TilesParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // Either stop of a step would do, as setDefaults and setValue give both the same colour.
        return key.index < StepStops.size() ? colourValue(record.gradient.getColourAt(StepStops[key.index][0]))
                                            : QVariant();
    case PropertyKind::ColourCount:
        return QVariant(3);
    case PropertyKind::FadeFraction:
        return QVariant(m_fadeFraction);
    case PropertyKind::Height:
        return QVariant(int(record.height));
    case PropertyKind::LoopTime:
        return QVariant(static_cast<unsigned int>(record.timing));
    case PropertyKind::Width:
        return QVariant(int(record.width));
    default:
        return QVariant();
    }
}

void DotrellePresetTemplate::setValue(TilesParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        if (key.index < StepStops.size()) {
            const RGBData colour = colourFrom(value);
            for (const std::uint16_t position : StepStops[key.index])
                putStop(record.gradient, position, colour);
        }
        break;
    case PropertyKind::FadeFraction: {
        const double x = value.toDouble();
        // Written so that NaN fails the comparison and becomes 0.
        m_fadeFraction = x > 0 ? std::min(x, 1.0) : 0.0;
        setFade(record);
        break;
    }
    case PropertyKind::Height:
        record.height = tileSize(value);
        break;
    case PropertyKind::LoopTime:
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, 10000, 300000));
        // The fade follows the loop: at a fraction of 0.5, going from 60000 to 120000 raises
        // value1 from 7500 to 15000.
        setFade(record);
        break;
    case PropertyKind::Width:
        record.width = tileSize(value);
        break;
    default:
        break;
    }
}

void DotrellePresetTemplate::randomise(TilesParameters& record)
{
    PresetRandom random;
    for (std::uint16_t step = 0; step < StepStops.size(); ++step)
        setValue(record, {PropertyKind::Colour, step}, colourValue(hueColour(random.raw())));
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(10, 120) * 1000)));
    // Comes after the loop time, whose edit still uses the old fraction; this call then recomputes
    // value1 from both new values.
    setValue(record, {PropertyKind::FadeFraction}, QVariant(random.uniform(0, 4) * 0.25));
    record.width = static_cast<std::uint8_t>(random.uniform(1, 10));
    record.height = static_cast<std::uint8_t>(random.uniform(1, 10));
}

QIcon DotrellePresetTemplate::getIcon(const TilesParameters& record, const QSize& size) const
{
    return QIcon(TilesPreset::preview(record, size.width(), size.height()));
}
