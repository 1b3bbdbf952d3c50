/*
 * Offers the rainbow effect with its phases spread over the fixtures, exposing only loop time and
 * direction. It edits the same RainbowParameters as RainbowPresetTemplate and takes its defaults
 * from there, while RainbowPreset draws the icon.
 */
#include "programming/presets/rainbow_chase_preset_template.h"

#include "programming/presets/preset_template_values.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/rainbow_preset_template.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString RainbowChasePresetTemplate::getName()
{
    return QCoreApplication::translate("RainbowChasePresetTemplate", "Rainbow Chase");
}

QStringList RainbowChasePresetTemplate::categories()
{
    return translatedTags({"Basic"});
}

const QUuid& RainbowChasePresetTemplate::staticUuid()
{
    static const QUuid uuid("{CE4A927F-172A-41AF-90A6-7FFA9E69B422}");
    return uuid;
}

const std::vector<Property>& RainbowChasePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
    };
    return properties;
}

void RainbowChasePresetTemplate::setDefaults(RainbowParameters& record)
{
    // Offset mode 1 is what sets this preset apart from the plain Rainbow, which passes 0.
    RainbowPresetTemplate::writeRainbowDefaults(record, 1);
}

QVariant RainbowChasePresetTemplate::getValue(const RainbowParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::LoopTime:
        return QVariant(static_cast<unsigned int>(record.timing));
    case PropertyKind::Direction:
        // Direction lives in option, which RainbowPreset::prepare() reads as its mirror flag. The
        // order of the hues is a separate field, mode, which stays as the defaults set it.
        return flagValue(record.option);
    default:
        return QVariant();
    }
}

void RainbowChasePresetTemplate::setValue(RainbowParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::LoopTime:
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, 1000, 3600000));
        break;
    case PropertyKind::Direction:
        record.option = flagFrom(value);
        break;
    default:
        break;
    }
}

void RainbowChasePresetTemplate::randomise(RainbowParameters& record)
{
    PresetRandom random;
    // Whole seconds from 1 to 60, sent through setValue() so that they pass the same limits as a
    // user's entry. The start colour is left alone.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 60) * 1000)));
    record.option = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon RainbowChasePresetTemplate::getIcon(const RainbowParameters& record, const QSize& size) const
{
    // The preview depends on colour and mode alone, so changing the loop time or direction does
    // not change the icon.
    return QIcon(RainbowPreset::preview(record, size.width(), size.height()));
}
