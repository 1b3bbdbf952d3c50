/*
 * Sets up ripple records as raindrops and maps the Density property onto the record's loop time.
 * ownValue() and setOwnValue() are inverse halves of one linear formula, so a change to either
 * needs the same change in the other. randomise() goes through setOwnValue() and leaves the
 * colours alone.
 */
#include "programming/presets/raindrops_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString RaindropsPresetTemplate::getName()
{
    return QCoreApplication::translate("RaindropsPresetTemplate", "Raindrops");
}

QStringList RaindropsPresetTemplate::categories()
{
    return translatedTags({"Nature", "Organic", "Water"});
}

const QUuid& RaindropsPresetTemplate::staticUuid()
{
    static const QUuid uuid("{A9AF42BF-5B3F-4798-871C-A857162AB896}");
    return uuid;
}

// The two positions are also those of the gradient stops in setDefaults(), so keep both places
// alike.
RaindropsPresetTemplate::RaindropsPresetTemplate(const Library& library)
    : RippleTemplateBase(library, {24192, 49371, false})
{
}

const std::vector<Property>& RaindropsPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        PercentProperty{PropertyKind::Density, 0.01, 1, 0.01, 0},
    };
    return properties;
}

void RaindropsPresetTemplate::setDefaults(RippleParameters& record)
{
    writeDefaults(record, {10000,
                           fullColour(32, 70, 218),
                           {{24192, fullColour(38, 208, 255)}, {49371, fullColour(34, 123, 229)}},
                           2000,
                           4.0f,
                           4,
                           50,
                           4966,
                           1,
                           1,
                           1});
}

QVariant RaindropsPresetTemplate::ownValue(const RippleParameters& record, const PropertyKey& key) const
{
    // A timing of 10000 reads as 1, 60000 as 0.5 and 109000 as 0.01. The subtraction is done in
    // double, so it cannot wrap as unsigned arithmetic would.
    if (key.kind == PropertyKind::Density)
        return QVariant((110000.0 - record.timing) / 100000.0);
    return QVariant();
}

void RaindropsPresetTemplate::setOwnValue(RippleParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind == PropertyKind::Density) {
        const double asked = value.toDouble();
        const double x = asked > 0.01 ? std::min(asked, 1.0) : 0.01;
        record.timing = static_cast<std::uint32_t>(truncatedWithin(x * -100000.0 + 110000.0, 10000, 109000));
    }
}

void RaindropsPresetTemplate::randomise(RippleParameters& record)
{
    PresetRandom random;
    // Draws 0.1 to 1 in steps of 0.05, which is a loop time of 100000 down to 10000.
    setOwnValue(record, {PropertyKind::Density}, QVariant(random.uniform(2, 20) / 20.0));
}
