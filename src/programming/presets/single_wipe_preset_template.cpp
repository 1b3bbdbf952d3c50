/*
 * Presents a 2D burst record with a linear contour as two colours, a loop time and an angle.
 * Colours and loop time go through the shared two-colour helpers; only the angle is handled here,
 * converted on both reading and writing because the record keeps it in the reversed sense.
 * writeSingleDefaults fills the fields common to this preset and the halo, while each caller
 * supplies its own contour and loop time.
 */
#include "programming/presets/single_wipe_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString SingleWipePresetTemplate::getName()
{
    return QCoreApplication::translate("SingleWipePresetTemplate", "Single Wipe");
}

QStringList SingleWipePresetTemplate::categories()
{
    return translatedTags({"Basic", "Linear", "Rotatable", "Tunable White", "Wipe"});
}

const QUuid& SingleWipePresetTemplate::staticUuid()
{
    static const QUuid uuid("{84AA7D3B-4D20-4B7F-8754-56684EC96801}");
    return uuid;
}

const std::vector<Property>& SingleWipePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        UnsignedIntegerProperty{PropertyKind::Angle, 0, 359, true},
    };
    return properties;
}

// Replaces the whole contour, so an angle or shift from the record's earlier contents is lost.
// Changes here reach the halo preset as well.
void SingleWipePresetTemplate::writeSingleDefaults(Burst2DParameters& record, std::uint32_t loopTime,
                                                   const ContourParameters& contour)
{
    record.colourA = fullColour(255, 255, 255);
    record.colourB = fullColour(0, 0, 255);
    record.timingFlag = true;
    record.timing = loopTime;
    record.value1 = 0; // phase shift
    record.contour = contour;
    record.mode = 0;  // forwards
    record.style = 1; // sine
    record.option = 0; // the pulse width is a percentage
    record.value2 = 200; // pulse width
    record.value3 = 100; // pulse speed
}

void SingleWipePresetTemplate::setDefaults(Burst2DParameters& record)
{
    ContourParameters contour;
    contour.type = ContourParameters::Linear;
    contour.repeatCount = 65536;
    contour.repeatStyle = ContourParameters::RepeatSawtooth;
    writeSingleDefaults(record, 4000, contour);
}

QVariant SingleWipePresetTemplate::getValue(const Burst2DParameters& record, const PropertyKey& key) const
{
    if (auto common = twoColourLoopValue(record, key))
        return *common;
    switch (key.kind) {
    case PropertyKind::Angle:
        return reversedAngleValue(record.contour.angle);
    default:
        return QVariant();
    }
}

void SingleWipePresetTemplate::setValue(Burst2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (setTwoColourLoopValue(record, key, value, 1000))
        return;
    switch (key.kind) {
    case PropertyKind::Angle:
        // Must stay the counterpart of reversedAngleValue in getValue, or an angle would read back
        // differently from what was set.
        record.contour.angle = reversedAngleFrom(value);
        break;
    default:
        break;
    }
}

void SingleWipePresetTemplate::randomise(Burst2DParameters& record)
{
    PresetRandom random;
    randomiseColourPair(record, random);
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 30) * 1000)));
    // Written straight in the record's own sense, in steps of 45: a draw of 2 stores 270 and a
    // draw of 0 stores 360.
    record.contour.angle = static_cast<std::uint16_t>(360 - 45 * random.uniform(0, 7));
}

QIcon SingleWipePresetTemplate::getIcon(const Burst2DParameters& record, const QSize& size) const
{
    return QIcon(Burst2DPreset::preview(record, size.width(), size.height()));
}
