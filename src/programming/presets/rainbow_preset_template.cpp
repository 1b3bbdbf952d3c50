/*
 * Offers the plain rainbow, with start colour and loop time as its settings. It also holds the
 * default values that RainbowChasePresetTemplate reuses, so a change in writeRainbowDefaults()
 * affects both presets.
 */
#include "programming/presets/rainbow_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/rainbow_preset.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString RainbowPresetTemplate::getName()
{
    return QCoreApplication::translate("RainbowPresetTemplate", "Rainbow");
}

QStringList RainbowPresetTemplate::categories()
{
    return translatedTags({"Basic", "Uniform"});
}

const QUuid& RainbowPresetTemplate::staticUuid()
{
    static const QUuid uuid("{CD5E471E-C1CA-433C-9210-35E7A716057C}");
    return uuid;
}

const std::vector<Property>& RainbowPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
    };
    return properties;
}

// The caller's offset mode ends up in value1, which RainbowPreset::prepare() passes on as the
// offset style; everything else is the same for each caller.
void RainbowPresetTemplate::writeRainbowDefaults(RainbowParameters& record, std::uint32_t offsetMode)
{
    record.colour = fullColour(255, 0, 0);
    // The flag makes timing a period in milliseconds, here ten seconds. Without it, 10000 would be
    // read as a number of cycles over the element.
    record.timingFlag = true;
    record.timing = 10000;
    record.value1 = offsetMode;
    record.option = 0; // forwards
    record.value2 = 1;
    record.value3 = 1;
    record.mode = 0; // hues in their own order
    // As a 16.16 scale this is exactly 1, so applyOffsetStyle() does not stretch the spread.
    record.fraction = 65536;
}

void RainbowPresetTemplate::setDefaults(RainbowParameters& record)
{
    writeRainbowDefaults(record, 0);
}

QVariant RainbowPresetTemplate::getValue(const RainbowParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(record.colour);
    // A fixed answer: the count is not among the offered properties, and setValue() ignores it.
    case PropertyKind::ColourCount:
        return QVariant(1);
    case PropertyKind::LoopTime:
        return QVariant(static_cast<unsigned int>(record.timing));
    default:
        return QVariant();
    }
}

void RainbowPresetTemplate::setValue(RainbowParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        record.colour = colourFrom(value);
        break;
    case PropertyKind::LoopTime:
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, 1000, 3600000));
        break;
    default:
        break;
    }
}

void RainbowPresetTemplate::randomise(RainbowParameters& record)
{
    PresetRandom random;
    // Whole seconds from 1 to 120, well inside the limits setValue() applies. The start colour is
    // not randomised.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 120) * 1000)));
}

QIcon RainbowPresetTemplate::getIcon(const RainbowParameters& record, const QSize& size) const
{
    return QIcon(RainbowPreset::preview(record, size.width(), size.height()));
}
