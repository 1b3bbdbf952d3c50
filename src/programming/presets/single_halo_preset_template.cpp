/*
 * Presents a 2D burst record with a radial contour as two colours and a loop time. The shared
 * two-colour helpers do the reading and writing, so getValue and setValue add no kinds of their
 * own. Defaults come from SingleWipePresetTemplate::writeSingleDefaults, so a change there alters
 * this preset too.
 */
#include "programming/presets/single_halo_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/single_wipe_preset_template.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString SingleHaloPresetTemplate::getName()
{
    return QCoreApplication::translate("SingleHaloPresetTemplate", "Single Halo");
}

QStringList SingleHaloPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Basic", "Halo", "Tunable White"});
}

const QUuid& SingleHaloPresetTemplate::staticUuid()
{
    static const QUuid uuid("{7A4E6C12-FE00-4853-9626-0E77EDE72F26}");
    return uuid;
}

const std::vector<Property>& SingleHaloPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
    };
    return properties;
}

void SingleHaloPresetTemplate::setDefaults(Burst2DParameters& record)
{
    // Fields not set here, such as the angle, keep the values a new ContourParameters starts with.
    ContourParameters contour;
    contour.type = ContourParameters::Radial;
    contour.repeatCount = 32768;
    contour.repeatStyle = ContourParameters::RepeatSawtooth;
    SingleWipePresetTemplate::writeSingleDefaults(record, 5000, contour);
}

QVariant SingleHaloPresetTemplate::getValue(const Burst2DParameters& record, const PropertyKey& key) const
{
    // A kind the helper does not know yields an empty QVariant.
    return twoColourLoopValue(record, key).value_or(QVariant());
}

void SingleHaloPresetTemplate::setValue(Burst2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    // Whether the helper took the key does not matter here, as there is nothing else to try.
    setTwoColourLoopValue(record, key, value, 1000);
}

void SingleHaloPresetTemplate::randomise(Burst2DParameters& record)
{
    PresetRandom random;
    randomiseColourPair(record, random);
    // A draw of 5 gives 5000 ms. The contour is left alone, so the halo keeps its shape.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 30) * 1000)));
}

QIcon SingleHaloPresetTemplate::getIcon(const Burst2DParameters& record, const QSize& size) const
{
    return QIcon(Burst2DPreset::preview(record, size.width(), size.height()));
}
