/*
 * Presents a linear 2D rainbow as an editable preset: it fills a Rainbow2DParameters record with
 * defaults, and reads, writes and randomises it by property key. getValue() and setValue() deal
 * with Angle themselves and hand other keys to the static helpers, which work on any record passed
 * in and keep no state. Values live only in the record, so a change made through setValue() is
 * what getValue() and getIcon() next see.
 */
#include "programming/presets/rainbow_wipe_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/rainbow_2d_preset.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString RainbowWipePresetTemplate::getName()
{
    // Both arguments stay string literals so that Qt's lupdate can extract them; the lookup runs
    // on each call and so follows the translators then installed.
    return QCoreApplication::translate("RainbowWipePresetTemplate", "Rainbow Wipe");
}

QStringList RainbowWipePresetTemplate::categories()
{
    return translatedTags({"Basic", "Rotatable", "Wipe"});
}

const QUuid& RainbowWipePresetTemplate::staticUuid()
{
    static const QUuid uuid("{6397E1E0-7897-41A1-B8DD-2DB7EE5ED6B6}");
    return uuid;
}

const std::vector<Property>& RainbowWipePresetTemplate::getProperties() const
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Property> properties{
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        UnsignedIntegerProperty{PropertyKind::Angle, 0, 359, true},
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
    };
    return properties;
}

// The contour is replaced whole, so an angle already in the record is lost.
void RainbowWipePresetTemplate::writeRainbow2DDefaults(Rainbow2DParameters& record, const ContourParameters& contour)
{
    record.colour = fullColour(255, 0, 0);
    record.timingFlag = true;
    record.timing = 10000;
    record.contour = contour;
    record.direction = 0;
}

void RainbowWipePresetTemplate::setDefaults(Rainbow2DParameters& record)
{
    ContourParameters contour;
    contour.type = ContourParameters::Linear;
    // Revolution's RepeatCount shows the scale: 65536 is one repeat, so 6553 is just under a tenth
    // of one.
    contour.repeatCount = 6553;
    contour.repeatStyle = ContourParameters::RepeatSawtooth;
    writeRainbow2DDefaults(record, contour);
}

QVariant RainbowWipePresetTemplate::rainbow2DValue(const Rainbow2DParameters& record, const PropertyKey& key)
{
    switch (key.kind) {
    case PropertyKind::Direction:
        return flagValue(record.direction);
    case PropertyKind::LoopTime:
        return QVariant(record.timing);
    default:
        return QVariant();
    }
}

void RainbowWipePresetTemplate::setRainbow2DValue(Rainbow2DParameters& record, const PropertyKey& key,
                                                  const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Direction:
        record.direction = flagFrom(value);
        break;
    case PropertyKind::LoopTime:
        // The limits repeat those of LoopTime in getProperties(); change them together. timingFlag
        // is left as it stands.
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, 1000, 3600000));
        break;
    default:
        break;
    }
}

QVariant RainbowWipePresetTemplate::getValue(const Rainbow2DParameters& record, const PropertyKey& key) const
{
    if (key.kind == PropertyKind::Angle)
        return reversedAngleValue(record.contour.angle);
    return rainbow2DValue(record, key);
}

void RainbowWipePresetTemplate::setValue(Rainbow2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind == PropertyKind::Angle)
        record.contour.angle = reversedAngleFrom(value);
    else
        setRainbow2DValue(record, key, value);
}

void RainbowWipePresetTemplate::randomise(Rainbow2DParameters& record)
{
    PresetRandom random;
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 120) * 1000)));
    // Written straight to the record, without reversedAngleFrom(): a draw of 0 gives 360, 1 gives
    // 315 and 7 gives 45, so 0 itself is not stored.
    record.contour.angle = static_cast<std::uint16_t>(360 - 45 * random.uniform(0, 7));
    record.direction = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon RainbowWipePresetTemplate::getIcon(const Rainbow2DParameters& record, const QSize& size) const
{
    return QIcon(Rainbow2DPreset::preview(record, size.width(), size.height()));
}
