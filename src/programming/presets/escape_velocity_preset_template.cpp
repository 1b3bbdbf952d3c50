/*
 * Edits a Starfield record through property keys, with the record as the only state used here.
 * getValue and setValue mirror each other: colour and count are carried over, while speed is a
 * fraction from 0.02 to 1 that is stored as a time from 20600 down to 1000. randomise sends speed
 * and count through setValue, so they get the same limits as an edit.
 */
#include "programming/presets/escape_velocity_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/starfield_preset.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString EscapeVelocityPresetTemplate::getName()
{
    return QCoreApplication::translate("EscapeVelocityPresetTemplate", "Escape Velocity");
}

QStringList EscapeVelocityPresetTemplate::categories()
{
    return translatedTags({"Nature", "Space"});
}

const QUuid& EscapeVelocityPresetTemplate::staticUuid()
{
    static const QUuid uuid("{95892934-BDA0-4712-86BA-DEFEB19B7232}");
    return uuid;
}

const std::vector<Property>& EscapeVelocityPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        PercentProperty{PropertyKind::Speed, 0.02, 1, 0.1, 2},
        UnsignedIntegerProperty{PropertyKind::Count, 1, 1000, false},
    };
    return properties;
}

void EscapeVelocityPresetTemplate::setDefaults(StarfieldParameters& record)
{
    // No property reaches colourA, so edits leave it at this black.
    record.colourA = fullColour(0, 0, 0);
    record.colourB = fullColour(255, 235, 185);
    record.speed = 3000;
    record.count = 200;
    record.seed = 55068;
    record.option = 0;
    record.value = 1.0f;
}

QVariant EscapeVelocityPresetTemplate::getValue(const StarfieldParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(record.colourB);
    case PropertyKind::ColourCount:
        return QVariant(1);
    case PropertyKind::Count:
        return QVariant(int(record.count));
    case PropertyKind::Speed:
        // Inverse of the formula in setValue: the default 3000 reads as 0.9, and 1000 as 1.
        return QVariant((21000.0 - record.speed) / 20000.0);
    default:
        return QVariant();
    }
}

void EscapeVelocityPresetTemplate::setValue(StarfieldParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        record.colourB = colourFrom(value);
        break;
    case PropertyKind::Count:
        // A value of 0, also the result of text that is no number, becomes 1.
        record.count = static_cast<std::uint16_t>(std::clamp(value.toUInt(), 1u, 1000u));
        break;
    case PropertyKind::Speed: {
        const double x = value.toDouble();
        // The negated comparison also catches NaN, which goes to the slowest value. A speed of 0.5
        // becomes 21000 - 10000 = 11000, and the top value of 20600 fits into 16 bits.
        record.speed =
            !(x >= 0.02)
                ? 20600
                : static_cast<std::uint16_t>(truncatedWithin(21000.0 - std::min(x, 1.0) * 20000.0, 1000, 20600));
        break;
    }
    default:
        break;
    }
}

void EscapeVelocityPresetTemplate::randomise(StarfieldParameters& record)
{
    PresetRandom random;
    // Hue and saturation are drawn in separate statements to fix their order: as arguments of one
    // call, the two draws could run either way round.
    const float hue = rawFraction(random.raw());
    const float saturation = rawFraction(random.raw());
    record.colourB = hsvColour(hue, saturation, 1.0f);
    setValue(record, {PropertyKind::Speed}, QVariant(random.uniform(1, 20) * 0.05));
    setValue(record, {PropertyKind::Count}, QVariant(random.uniform(1, 1000)));
}

QIcon EscapeVelocityPresetTemplate::getIcon(const StarfieldParameters& record, const QSize& size) const
{
    return QIcon(StarfieldPreset::previewPixmap(record, size.width(), size.height()));
}
