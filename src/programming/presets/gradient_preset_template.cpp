/*
 * Implements a two-colour gradient preset as edits to a Gradient2DParameters record that the
 * caller passes in. setDefaults writes a complete starting state, after which getValue and
 * setValue translate between property keys and the record's gradient stops and contour angle. Both
 * go through stopOf, so a colour index means the same stop when read and when written. randomise
 * changes the two end colours and the angle, and getIcon draws a preview from the record as it
 * stands.
 */
#include "programming/presets/gradient_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

namespace {

// Colour 0 is the stop at the end, every other step the stop at the start.
std::uint16_t stopOf(std::uint16_t step)
{
    // Index 0 reads position 65535, and index 1 or above reads position 0, so there is no
    // out-of-range index. With the defaults below, colour 0 is therefore yellow and colour 1 is
    // red.
    return step == 0 ? 65535 : 0;
}

} // namespace

QString GradientPresetTemplate::getName()
{
    return QCoreApplication::translate("GradientPresetTemplate", "Gradient");
}

QStringList GradientPresetTemplate::categories()
{
    return translatedTags({"Basic", "Rotatable", "Static", "Tunable White"});
}

const QUuid& GradientPresetTemplate::staticUuid()
{
    static const QUuid uuid("{C4C9B8DC-1B4F-4726-AED7-257D023AA268}");
    return uuid;
}

const std::vector<Property>& GradientPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        UnsignedIntegerProperty{PropertyKind::Angle, 0, 359, true},
    };
    return properties;
}

void GradientPresetTemplate::setDefaults(Gradient2DParameters& record)
{
    // Emptying the gradient first keeps stops from an earlier state from surviving between the two
    // new ones.
    record.gradient.clear();
    putStop(record.gradient, 0, fullColour(255, 0, 0));
    putStop(record.gradient, 65535, fullColour(255, 255, 0));
    // The whole contour is reset before single fields are set, so fields not named below, such as
    // the angle, return to their initial values. Moved further down, this line would wipe the type
    // and the repeat settings.
    record.contour = ContourParameters();
    record.contour.type = ContourParameters::Linear;
    record.contour.repeatCount = 65536;
    record.contour.repeatStyle = ContourParameters::RepeatTriangle;
}

QVariant GradientPresetTemplate::getValue(const Gradient2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(record.gradient.getColourAt(stopOf(key.index)));
    case PropertyKind::ColourCount:
        // The count is fixed: setValue has no case for it, so an attempt to change it leaves the
        // record as it was.
        return QVariant(2);
    case PropertyKind::Angle:
        return reversedAngleValue(record.contour.angle);
    default:
        return QVariant();
    }
}

void GradientPresetTemplate::setValue(Gradient2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        putStop(record.gradient, stopOf(key.index), colourFrom(value));
        break;
    case PropertyKind::Angle:
        // Stored angles run the other way from the property's, so this conversion has to stay
        // paired with reversedAngleValue in getValue.
        record.contour.angle = reversedAngleFrom(value);
        break;
    default:
        break;
    }
}

void GradientPresetTemplate::randomise(Gradient2DParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    putStop(record.gradient, 0, first);
    putStop(record.gradient, 65535, second);
    // Angles fall on multiples of 45 degrees: a draw of 0 stores 360, a draw of 2 stores 270 and a
    // draw of 7 stores 45.
    record.contour.angle = static_cast<std::uint16_t>(360 - 45 * random.uniform(0, 7));
}

QIcon GradientPresetTemplate::getIcon(const Gradient2DParameters& record, const QSize& size) const
{
    return QIcon(Gradient2DPreset::preview(record, size.width(), size.height()));
}
