/*
 * Sets up a two-colour chase over a conical contour, so that the colours turn about a centre.
 * ownValue() and setOwnValue() cover just the repeat count and the direction of rotation; the
 * other listed properties get nothing from them. The repeat count is kept in the record as fixed
 * point with 16 fraction bits, and defaults, getter, setter and randomise() must agree on that
 * scale.
 */
#include "programming/presets/revolution_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString RevolutionPresetTemplate::getName()
{
    return QCoreApplication::translate("RevolutionPresetTemplate", "Revolution");
}

QStringList RevolutionPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Geometric", "Rotating", "Tunable White"});
}

const QUuid& RevolutionPresetTemplate::staticUuid()
{
    static const QUuid uuid("{FFB543D3-975B-483B-AE7C-18AE07BF20D9}");
    return uuid;
}

// The loop limits are the same as those of LoopTime in getProperties(), and the fixed count of 2
// matches the two colours that setDefaults() and randomise() write.
RevolutionPresetTemplate::RevolutionPresetTemplate(const Library& library)
    : Chase2DTemplateBase(
        library,
        {.fade = Chase2DFeatures::Fade::HalfLoop, .fixedCount = 2, .loopMinimum = 1000, .loopMaximum = 3600000})
{
}

const std::vector<Property>& RevolutionPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 3600000},
        PercentProperty{PropertyKind::FadeFraction, 0, 1, 0.1, 2},
        UnsignedIntegerProperty{PropertyKind::RepeatCount, 1, 10, false},
        DiscreteProperty{PropertyKind::RotationDirection, {{0, "Clockwise"}, {1, "Anticlockwise"}}},
    };
    return properties;
}

void RevolutionPresetTemplate::setDefaults(Chase2DParameters& record)
{
    writeDefaults(record, {{fullColour(177, 255, 74), fullColour(175, 87, 255)},
                           10000,
                           0,
                           contour(ContourParameters::Conical, 0, 0, 65536, ContourParameters::RepeatSawtooth),
                           0});
}

QVariant RevolutionPresetTemplate::ownValue(const Chase2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::RepeatCount:
        // The shift drops any fraction: 65536 reads as 1, and so does 98304, which is one and a
        // half.
        return QVariant(static_cast<unsigned int>(record.contour.repeatCount >> 16));
    case PropertyKind::RotationDirection:
        return QVariant(record.option == 1 ? 1 : 0);
    default:
        return QVariant();
    }
}

void RevolutionPresetTemplate::setOwnValue(Chase2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::RepeatCount:
        // A value of 3 is stored as 196608, with no fraction.
        record.contour.repeatCount = value.toUInt() << 16;
        break;
    case PropertyKind::RotationDirection:
        // Anything but 1 counts as clockwise, including a value that does not convert, since
        // toUInt() then gives 0.
        record.option = value.toUInt() == 1 ? 1 : 0;
        break;
    default:
        break;
    }
}

void RevolutionPresetTemplate::randomise(Chase2DParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    replaceColours(record, {first, second});
    // Whole seconds from 1 to 60, well inside the loop limits.
    setLoopTime(record, std::int64_t(random.uniform(1, 60)) * 1000);
    setFadeFraction(record, randomFraction(random));
    // Written directly, so it repeats the shift of setOwnValue(); the draw spans the same 1 to 10
    // as the property. The rest of the contour stays as it was.
    record.contour.repeatCount = static_cast<std::uint32_t>(random.uniform(1, 10)) << 16;
    record.option = random.uniform(0, 1) == 1 ? 1 : 0;
}
