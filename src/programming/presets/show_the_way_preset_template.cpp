/*
 * Offers a two-colour 2D chase whose direction and strength are stored in the record's contour, as
 * angle and shift. Colours and the fade fraction are listed in getProperties, but ownValue and
 * setOwnValue answer only for the two contour values. randomise writes angle and shift directly,
 * so it has to keep to values the property list can show.
 */
#include "programming/presets/show_the_way_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString ShowTheWayPresetTemplate::getName()
{
    return QCoreApplication::translate("ShowTheWayPresetTemplate", "Show The Way");
}

QStringList ShowTheWayPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Geometric", "Tunable White"});
}

const QUuid& ShowTheWayPresetTemplate::staticUuid()
{
    static const QUuid uuid("{096805BD-393A-48E0-97EF-B26907FC0AC5}");
    return uuid;
}

// The fixed count of 2 matches the two colours that setDefaults and randomise supply.
ShowTheWayPresetTemplate::ShowTheWayPresetTemplate(const Library& library)
    : Chase2DTemplateBase(library, {.fade = Chase2DFeatures::Fade::WholeStep, .fixedCount = 2})
{
}

const std::vector<Property>& ShowTheWayPresetTemplate::getProperties() const
{
    // The number before each direction name is the angle stored in the contour, so randomise can
    // reach all four with multiples of 90.
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        PercentProperty{PropertyKind::FadeFraction, 0, 1, 0.1, 2},
        DiscreteProperty{PropertyKind::Direction, {{180, "Up"}, {0, "Down"}, {270, "Left"}, {90, "Right"}}},
        PercentProperty{PropertyKind::Strength, 0, 1, 0.1, 2},
    };
    return properties;
}

void ShowTheWayPresetTemplate::setDefaults(Chase2DParameters& record)
{
    writeDefaults(record, {{fullColour(0, 0, 0), fullColour(255, 255, 0)},
                           1000,
                           100,
                           contour(ContourParameters::Shaped, 90, 30, 65536, ContourParameters::RepeatSawtooth),
                           0});
}

QVariant ShowTheWayPresetTemplate::ownValue(const Chase2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Direction:
        return QVariant(int(record.contour.angle));
    case PropertyKind::Strength:
        // Inverse of the formula in setOwnValue: shift 10 is strength 0, shift 30 is 0.4 and shift
        // 60 is 1.
        return QVariant((record.contour.shift - 10) / 50.0);
    default:
        return QVariant();
    }
}

void ShowTheWayPresetTemplate::setOwnValue(Chase2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Direction:
        record.contour.angle = static_cast<std::uint16_t>(value.toUInt());
        break;
    case PropertyKind::Strength:
        // Strength 0.4 becomes 0.4 * 50 + 10 = 30. The limits handed over are those of int16_t,
        // the type it is cast to.
        record.contour.shift =
            static_cast<std::int16_t>(truncatedWithin(value.toDouble() * 50.0 + 10.0, -32768, 32767));
        break;
    default:
        break;
    }
}

void ShowTheWayPresetTemplate::randomise(Chase2DParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    replaceColours(record, {first, second});
    setFadeFraction(record, randomFraction(random));
    record.contour.angle = static_cast<std::uint16_t>(90 * random.uniform(0, 3));
    // Steps of 5 in the shift are steps of 0.1 in the strength: a draw of 4 gives shift 30,
    // strength 0.4.
    record.contour.shift = static_cast<std::int16_t>(10 + 5 * random.uniform(0, 10));
}
