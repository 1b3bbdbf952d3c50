/*
 * Presents a wave record as a two-colour follow effect by translating between its raw fields and
 * the offered properties. The shared two-colour loop helpers get the first chance at each key, and
 * the switches here handle repeat count, style and direction. Style numbers differ from the stored
 * shape codes, so shapeOfStyle and styleOfShape have to remain inverses of each other.
 */
#include "programming/presets/follow_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/chase_preset_template.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

namespace {

// "Smooth", "Snap", "Bounce", "Ramp" as effect shapes; anything else is "Smooth".
std::uint16_t shapeOfStyle(unsigned int style)
{
    switch (style) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 6;
    default:
        return 1;
    }
}

// A shape Follow does not make reads as "Smooth".
unsigned int styleOfShape(std::uint16_t shape)
{
    // Style 2 is stored as 4 and reads back as 2. Shape 1 has no case of its own: it takes the
    // default and gives style 0.
    switch (shape) {
    case 3:
        return 1;
    case 4:
        return 2;
    case 6:
        return 3;
    default:
        return 0;
    }
}

} // namespace

QString FollowPresetTemplate::getName()
{
    return QCoreApplication::translate("FollowPresetTemplate", "Follow");
}

QStringList FollowPresetTemplate::categories()
{
    return translatedTags({"Tunable White", "Wave"});
}

const QUuid& FollowPresetTemplate::staticUuid()
{
    static const QUuid uuid("{96BF13BD-CDAE-482D-93B2-3C1682134BB1}");
    return uuid;
}

const std::vector<Property>& FollowPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        UnsignedIntegerProperty{PropertyKind::RepeatCount, 2, 20, false},
        DiscreteProperty{PropertyKind::Style, {{0, "Smooth"}, {1, "Snap"}, {2, "Bounce"}, {3, "Ramp"}}},
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
    };
    return properties;
}

void FollowPresetTemplate::setDefaults(WaveParameters& record)
{
    // Has to come first, because the lines below overwrite some of what it fills in.
    ChasePresetTemplate::writeChaseDefaults(record);
    record.colourA = fullColour(0, 0, 255);
    record.colourB = fullColour(0, 255, 255);
    record.value1 = 0; // span once
    record.value2 = 3; // repeat count
    // Reads back through styleOfShape as style 1, Snap.
    record.value4 = 3; // square
}

QVariant FollowPresetTemplate::getValue(const WaveParameters& record, const PropertyKey& key) const
{
    // An empty optional means the key is not a shared one, which differs from a shared key whose
    // QVariant is invalid.
    if (auto common = twoColourLoopValue(record, key))
        return *common;
    switch (key.kind) {
    case PropertyKind::RepeatCount:
        return QVariant(int(record.value2));
    case PropertyKind::Style:
        return QVariant(styleOfShape(record.value4));
    case PropertyKind::Direction:
        return flagValue(record.direction);
    default:
        return QVariant();
    }
}

void FollowPresetTemplate::setValue(WaveParameters& record, const PropertyKey& key, const QVariant& value)
{
    // The 1000 equals the lower LoopTime limit in getProperties.
    if (setTwoColourLoopValue(record, key, value, 1000))
        return;
    switch (key.kind) {
    case PropertyKind::RepeatCount:
        // Clamped before narrowing to 16 bits, so 65538 becomes 20 instead of wrapping to 2. Input
        // that does not convert reads as 0 and becomes 2.
        record.value2 = static_cast<std::uint16_t>(std::clamp(value.toUInt(), 2u, 20u));
        break;
    case PropertyKind::Style:
        record.value4 = shapeOfStyle(value.toUInt());
        break;
    case PropertyKind::Direction:
        record.direction = flagFrom(value);
        break;
    default:
        break;
    }
}

void FollowPresetTemplate::randomise(WaveParameters& record)
{
    PresetRandom random;
    randomiseColourPair(record, random);
    // Going through setValue gives the drawn time the same treatment as an edited one. The draw is
    // in whole seconds: 7 becomes 7000 ms.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 30) * 1000)));
    // Stays well below the 20 repeats that setValue accepts.
    record.value2 = static_cast<std::uint16_t>(random.uniform(2, 5));
    // Draws a style and not a shape, because the shape codes 1, 3, 4 and 6 have gaps.
    record.value4 = shapeOfStyle(static_cast<unsigned int>(random.uniform(0, 3)));
    record.direction = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon FollowPresetTemplate::getIcon(const WaveParameters& record, const QSize& size) const
{
    return QIcon(ColourOnColourPreset::preview(record, size.width(), size.height()));
}
