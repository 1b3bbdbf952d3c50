/*
 * Defines the Steam Cloud template on top of the shared ripple template: its name, tags, ID,
 * defaults and the one value it handles itself. Density is shown as a fraction but stored in
 * value4 as hundredths, and ownValue and setOwnValue must keep the same factor of 100.
 */
#include "programming/presets/steam_cloud_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString SteamCloudPresetTemplate::getName()
{
    return QCoreApplication::translate("SteamCloudPresetTemplate", "Steam Cloud");
}

QStringList SteamCloudPresetTemplate::categories()
{
    return translatedTags({"Nature", "Organic"});
}

const QUuid& SteamCloudPresetTemplate::staticUuid()
{
    static const QUuid uuid("{A9FF3C17-B6DB-408D-BB54-A3ABF0DDE8FA}");
    return uuid;
}

SteamCloudPresetTemplate::SteamCloudPresetTemplate(const Library& library)
    : RippleTemplateBase(library, {16383, 65535, false})
{
}

const std::vector<Property>& SteamCloudPresetTemplate::getProperties() const
{
    // Built on the first call and shared by all instances, so nothing in it may depend on a
    // record.
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        PercentProperty{PropertyKind::Density, 0.01, 1, 0.01, 0},
    };
    return properties;
}

void SteamCloudPresetTemplate::setDefaults(RippleParameters& record)
{
    writeDefaults(record, {5000,
                           fullColour(0, 0, 0),
                           {{16383, fullColour(124, 221, 255)}, {65535, fullColour(0, 157, 211)}},
                           4000,
                           2.0f,
                           3,
                           50,
                           40685,
                           1,
                           0,
                           1});
}

QVariant SteamCloudPresetTemplate::ownValue(const RippleParameters& record, const PropertyKey& key) const
{
    if (key.kind == PropertyKind::Density)
        return QVariant(record.value4 / 100.0);
    // An invalid QVariant marks a key that is not handled here.
    return QVariant();
}

void SteamCloudPresetTemplate::setOwnValue(RippleParameters& record, const PropertyKey& key, const QVariant& value)
{
    // A density of 0.25 is stored as 25. The limits 1 and 100 match the 0.01 to 1 range offered in
    // getProperties.
    if (key.kind == PropertyKind::Density)
        record.value4 = static_cast<std::uint16_t>(truncatedWithin(value.toDouble() * 100.0, 1, 100));
}

void SteamCloudPresetTemplate::randomise(RippleParameters& record)
{
    PresetRandom random;
    // Only the density changes. A draw of 2 gives 0.1 and is stored as 10; a draw of 20 gives 1.0.
    setOwnValue(record, {PropertyKind::Density}, QVariant(random.uniform(2, 20) / 20.0));
}
