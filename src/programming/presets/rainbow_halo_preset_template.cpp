/*
 * Offers the 2D rainbow on a radial contour, with loop time and direction as its settings.
 * Defaults and value access go through static helpers of RainbowWipePresetTemplate, so a change to
 * those helpers also changes this preset; Rainbow2DPreset draws the icon.
 */
#include "programming/presets/rainbow_halo_preset_template.h"

#include "programming/presets/preset_template_values.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/rainbow_wipe_preset_template.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString RainbowHaloPresetTemplate::getName()
{
    return QCoreApplication::translate("RainbowHaloPresetTemplate", "Rainbow Halo");
}

QStringList RainbowHaloPresetTemplate::categories()
{
    return translatedTags({"Basic", "Halo"});
}

const QUuid& RainbowHaloPresetTemplate::staticUuid()
{
    static const QUuid uuid("{2A556493-0F2C-4BD7-85B2-C989339615C3}");
    return uuid;
}

const std::vector<Property>& RainbowHaloPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}}},
    };
    return properties;
}

void RainbowHaloPresetTemplate::setDefaults(Rainbow2DParameters& record)
{
    // Only type and repeat are chosen here; the other contour fields keep the values a new
    // ContourParameters has.
    ContourParameters contour;
    contour.type = ContourParameters::Radial;
    contour.repeatCount = 32768;
    contour.repeatStyle = ContourParameters::RepeatSawtooth;
    RainbowWipePresetTemplate::writeRainbow2DDefaults(record, contour);
}

QVariant RainbowHaloPresetTemplate::getValue(const Rainbow2DParameters& record, const PropertyKey& key) const
{
    return RainbowWipePresetTemplate::rainbow2DValue(record, key);
}

void RainbowHaloPresetTemplate::setValue(Rainbow2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    RainbowWipePresetTemplate::setRainbow2DValue(record, key, value);
}

void RainbowHaloPresetTemplate::randomise(Rainbow2DParameters& record)
{
    PresetRandom random;
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 120) * 1000)));
    // Written straight to the record: 1 is the value Rainbow2DPreset tests for backwards, and 0
    // runs forwards. The contour and start colour are not randomised.
    record.direction = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon RainbowHaloPresetTemplate::getIcon(const Rainbow2DParameters& record, const QSize& size) const
{
    // The image is drawn from colour, contour and direction, so a new loop time leaves the icon as
    // it was.
    return QIcon(Rainbow2DPreset::preview(record, size.width(), size.height()));
}
