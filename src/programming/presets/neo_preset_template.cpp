/*
 * Keeps one user colour and its dimmed form on a four-stop gradient and leaves the noise fields
 * and the speed to PerlinNoiseTemplateBase. The stops are addressed by id, not by position:
 * setColour writes ids 0 to 3 and getValue reads the colour back from id 0. setDefaults, setValue
 * and randomise all go through setColour, which rebuilds the stops if they are not as expected.
 */
#include "programming/presets/neo_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString NeoPresetTemplate::getName()
{
    return QCoreApplication::translate("NeoPresetTemplate", "Neo");
}

QStringList NeoPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Vertical"});
}

const QUuid& NeoPresetTemplate::staticUuid()
{
    static const QUuid uuid("{1CCC954E-986B-4BA5-BB16-DC42FB63EBAC}");
    return uuid;
}

NeoPresetTemplate::NeoPresetTemplate(const Library& library)
    : PerlinNoiseTemplateBase(library)
{
}

const std::vector<Property>& NeoPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        PercentProperty{PropertyKind::Speed, 0.02, 1, 0.1, 2},
    };
    return properties;
}

void NeoPresetTemplate::setDefaults(PerlinNoiseParameters& record)
{
    // setColour would not do this alone: it checks the number and ids of the stops, not their
    // positions, so moved stops would stay where they are.
    insertStops(record.gradient);
    setColour(record.gradient, fullColour(0, 255, 0));
    // With SpeedBase 130000 the loop of 80000 reads as speed 0.5.
    writeDefaults(record, {80000, -1.0f, 0.5f, 26.0f, 1, 1, 33807});
}

QVariant NeoPresetTemplate::getValue(const PerlinNoiseParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // A loaded gradient may lack the stop the colour lives on.
        for (const auto& [position, stop] : record.gradient.stops()) {
            if (stop.id == 0)
                return colourValue(stop.colour);
        }
        return QVariant();
    case PropertyKind::Speed:
        return speedValue(record, SpeedBase);
    default:
        return QVariant();
    }
}

void NeoPresetTemplate::setValue(PerlinNoiseParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        setColour(record.gradient, colourFrom(value));
        break;
    case PropertyKind::Speed:
        setSpeed(record, SpeedBase, value);
        break;
    default:
        break;
    }
}

void NeoPresetTemplate::randomise(PerlinNoiseParameters& record)
{
    PresetRandom random;
    const std::vector<RGBData> colours =
        ColourGenerator::generate(ColourGenerator::spreadHues(1, static_cast<int>(random.colourSeed())));
    // Without a generated colour the gradient keeps the one it has; front() on an empty vector is
    // undefined.
    if (!colours.empty())
        setColour(record.gradient, colours.front());
    randomiseSpeed(record, SpeedBase, random);
}

void NeoPresetTemplate::insertStops(ColourGradient& gradient)
{
    gradient.clear();
    // The insertion order matters, as setColour counts on ids 0 to 3 in this order. The middle
    // positions are neighbours, so the dimmed end of the first half meets the full colour of the
    // second with no room for a blend.
    for (const std::uint16_t position : {0, 32767, 32768, 65535})
        gradient.insertStop(position, RGBData());
}

void NeoPresetTemplate::setColour(ColourGradient& gradient, const RGBData& colour)
{
    // Four stops with distinct ids below 4 can only be 0 to 3.
    bool intact = gradient.stops().size() == 4;
    for (const auto& [position, stop] : gradient.stops())
        intact = intact && stop.id < 4;
    if (!intact)
        insertStops(gradient);
    RGBData dim = colour;
    const std::uint8_t rgb = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
    if ((colour.mask & rgb) == rgb) {
        // Scales by about 0.157 and rounds to nearest: 255 becomes 40, 128 becomes 20, and 3 or
        // less becomes 0.
        auto dimmed = [](std::uint8_t v) { return static_cast<std::uint8_t>((v * 10280u + 32768u) / 65536u); };
        dim.red = dimmed(colour.red);
        dim.green = dimmed(colour.green);
        dim.blue = dimmed(colour.blue);
    }
    gradient.setStopColour(0, colour);
    gradient.setStopColour(1, dim);
    gradient.setStopColour(2, colour);
    gradient.setStopColour(3, dim);
}
