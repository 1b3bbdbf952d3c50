/*
 * Swings between two colours by way of a WaveParameters record, with the waveform held as a shape
 * number in value4. The colours and the loop time are left to the two-colour loop helpers, which
 * are offered each key first; the style is handled here when they decline. Defaults start from
 * those of the chase preset.
 */
#include "programming/presets/oscillate_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/chase_preset_template.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

namespace {

// "Smooth", "Snap", "Bounce", "Ramp" as effect shapes; 0 for no style.
std::uint16_t shapeOfStyle(unsigned int style)
{
    // Style and shape numbers do not line up: style 1 is stored as 3 and style 3 as 5.
    // styleOfShape is the inverse, so a new style needs an entry in both and in getProperties.
    static constexpr std::uint16_t Shapes[] = {1, 3, 4, 5};
    return style < 4 ? Shapes[style] : 0;
}

// An element with a shape Oscillate does not make shows no style.
QVariant styleOfShape(std::uint16_t shape)
{
    switch (shape) {
    case 1:
        return QVariant(0);
    case 3:
        return QVariant(1);
    case 4:
        return QVariant(2);
    case 5:
        return QVariant(3);
    default:
        return QVariant();
    }
}

} // namespace

QString OscillatePresetTemplate::getName()
{
    return QCoreApplication::translate("OscillatePresetTemplate", "Oscillate");
}

QStringList OscillatePresetTemplate::categories()
{
    return translatedTags({"Basic", "Tunable White", "Uniform"});
}

const QUuid& OscillatePresetTemplate::staticUuid()
{
    static const QUuid uuid("{746C7D05-A216-4811-805D-B1895E4930DA}");
    return uuid;
}

const std::vector<Property>& OscillatePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 500, 3600000},
        DiscreteProperty{PropertyKind::Style, {{0, "Smooth"}, {1, "Snap"}, {2, "Bounce"}, {3, "Ramp"}}},
    };
    return properties;
}

void OscillatePresetTemplate::setDefaults(WaveParameters& record)
{
    // Runs first so that the loop time and value3 set below have the last word.
    ChasePresetTemplate::writeChaseDefaults(record);
    record.timing = 4000;
    record.value3 = 0; // all fixtures in phase
}

QVariant OscillatePresetTemplate::getValue(const WaveParameters& record, const PropertyKey& key) const
{
    // This tests whether the helper took the key, not whether the value it returned is valid.
    if (auto common = twoColourLoopValue(record, key))
        return *common;
    switch (key.kind) {
    case PropertyKind::Style:
        return styleOfShape(record.value4);
    default:
        return QVariant();
    }
}

void OscillatePresetTemplate::setValue(WaveParameters& record, const PropertyKey& key, const QVariant& value)
{
    // The 500 repeats the shortest LoopTime listed in getProperties.
    if (setTwoColourLoopValue(record, key, value, 500))
        return;
    switch (key.kind) {
    case PropertyKind::Style:
        // An unknown style gives shape 0 and leaves value4 as it was; a value that does not
        // convert counts as style 0.
        if (const std::uint16_t shape = shapeOfStyle(value.toUInt()); shape != 0)
            record.value4 = shape;
        break;
    default:
        break;
    }
}

void OscillatePresetTemplate::randomise(WaveParameters& record)
{
    PresetRandom random;
    randomiseColourPair(record, random);
    // A whole number of seconds from 1 to 10, passed through setValue so that the limits for user
    // input hold here too.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 10) * 1000)));
    setValue(record, {PropertyKind::Style}, QVariant(static_cast<unsigned int>(random.uniform(0, 3))));
}

QIcon OscillatePresetTemplate::getIcon(const WaveParameters& record, const QSize& size) const
{
    return QIcon(ColourOnColourPreset::preview(record, size.width(), size.height()));
}
