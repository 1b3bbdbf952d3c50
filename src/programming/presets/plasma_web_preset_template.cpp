/*
 * Colours a noise web through a gradient that is symmetric about its middle: one centre stop, and
 * pairs of stops mirrored on both sides. The user's three colours are the centre and two of the
 * pairs, found by step through StepPositions. setValue and randomise write a pair through putPair
 * so its halves stay equal, which lets getValue read just one of them. Speed and the noise fields
 * are left to PerlinNoiseTemplateBase.
 */
#include "programming/presets/plasma_web_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString PlasmaWebPresetTemplate::getName()
{
    return QCoreApplication::translate("PlasmaWebPresetTemplate", "Plasma Web");
}

QStringList PlasmaWebPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Organic"});
}

const QUuid& PlasmaWebPresetTemplate::staticUuid()
{
    static const QUuid uuid("{D151AE10-BF09-4E8B-B0D7-88AA9DD5D6A6}");
    return uuid;
}

PlasmaWebPresetTemplate::PlasmaWebPresetTemplate(const Library& library)
    : PerlinNoiseTemplateBase(library)
{
}

const std::vector<Property>& PlasmaWebPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        PercentProperty{PropertyKind::Speed, 0.02, 1, 0.1, 2},
    };
    return properties;
}

void PlasmaWebPresetTemplate::setDefaults(PerlinNoiseParameters& record)
{
    // Stops left from an earlier gradient would otherwise remain between the new ones.
    record.gradient.clear();
    // The black pair is set here and randomise does not touch it.
    putPair(record.gradient, Inner, fullColour(0, 0, 0));
    record.gradient.insertStop(Centre, fullColour(0, 245, 255));
    putPair(record.gradient, Near, fullColour(0, 0, 255));
    putPair(record.gradient, Outer, fullColour(0, 0, 101));
    writeDefaults(record, {15000, 3.0f, 3.0f, 10.0f, 1, 0, 1});
}

QVariant PlasmaWebPresetTemplate::getValue(const PerlinNoiseParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // One half of a pair is enough to read, as both hold the same colour. A step past the
        // table gives an invalid QVariant.
        return key.index < StepPositions.size() ? colourValue(record.gradient.getColourAt(StepPositions[key.index]))
                                                : QVariant();
    case PropertyKind::ColourCount:
        return QVariant(3);
    case PropertyKind::Speed:
        return speedValue(record, SpeedBase);
    default:
        return QVariant();
    }
}

void PlasmaWebPresetTemplate::setValue(PerlinNoiseParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // The centre is a single stop; putPair would also write to 65535 - Centre. A step past the
        // table changes nothing.
        if (key.index == 0)
            putStop(record.gradient, Centre, colourFrom(value));
        else if (key.index < StepPositions.size())
            putPair(record.gradient, StepPositions[key.index], colourFrom(value));
        break;
    case PropertyKind::Speed:
        setSpeed(record, SpeedBase, value);
        break;
    default:
        break;
    }
}

void PlasmaWebPresetTemplate::randomise(PerlinNoiseParameters& record)
{
    PresetRandom random;
    const float centre = rawFraction(random.raw());
    const float near = rawFraction(random.raw());
    const float outer = rawFraction(random.raw());
    putStop(record.gradient, Centre, hueColour(centre));
    putPair(record.gradient, Near, hueColour(near));
    // The hue is random but the value is fixed at 0.4, close to the 101 of 255 in the default
    // outer colour.
    putPair(record.gradient, Outer, hsvColour(outer, 1.0f, 0.4f));
    randomiseSpeed(record, SpeedBase, random);
}

void PlasmaWebPresetTemplate::putPair(ColourGradient& gradient, std::uint16_t position, const RGBData& colour)
{
    putStop(gradient, position, colour);
    // Position 10000 is mirrored at 55535. The difference stays within 0 to 65535 for every
    // position, so the cast loses nothing.
    putStop(gradient, static_cast<std::uint16_t>(65535 - position), colour);
}
