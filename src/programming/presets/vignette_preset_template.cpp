#include "programming/presets/vignette_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

namespace {

constexpr std::uint16_t Inner = 0;
constexpr std::uint16_t Outer = 65535;

std::uint16_t stopOf(std::uint16_t step)
{
    return step == 0 ? Inner : Outer;
}

} // namespace

QString VignettePresetTemplate::getName()
{
    return QCoreApplication::translate("VignettePresetTemplate", "Vignette");
}

QStringList VignettePresetTemplate::categories()
{
    return translatedTags({"Static", "Tunable White"});
}

const QUuid& VignettePresetTemplate::staticUuid()
{
    static const QUuid uuid("{DC43AA24-2833-4FE7-B095-45ECA209A8D9}");
    return uuid;
}

const std::vector<Property>& VignettePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        PercentProperty{PropertyKind::Strength, 0.1, 1.0, 0.1, 2},
    };
    return properties;
}

void VignettePresetTemplate::setDefaults(Gradient2DParameters& record)
{
    record.gradient.clear();
    putStop(record.gradient, Inner, fullColour(255, 255, 0));
    putStop(record.gradient, Outer, fullColour(255, 0, 0));
    record.contour = ContourParameters();
    record.contour.type = ContourParameters::Single;
    record.contour.value = 32768;
}

QVariant VignettePresetTemplate::getValue(const Gradient2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return colourValue(record.gradient.getColourAt(stopOf(key.index)));
    case PropertyKind::ColourCount:
        return QVariant(2);
    case PropertyKind::Strength:
        return QVariant(record.contour.value / 65536.0);
    default:
        return QVariant();
    }
}

void VignettePresetTemplate::setValue(Gradient2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        putStop(record.gradient, stopOf(key.index), colourFrom(value));
        break;
    case PropertyKind::Strength:
        // Not limited above (a strength over 1 is stored as given); a
        // negative one cannot be held and becomes 0.
        record.contour.value = static_cast<std::uint32_t>(
            std::clamp(value.toDouble() * 65536.0, 0.0, 4294967295.0));
        break;
    default:
        break;
    }
}

void VignettePresetTemplate::randomise(Gradient2DParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    putStop(record.gradient, Inner, first);
    putStop(record.gradient, Outer, second);
    record.contour.value = static_cast<std::uint32_t>(random.uniform(2, 20) / 20.0 * 65536.0);
}

QIcon VignettePresetTemplate::getIcon(const Gradient2DParameters& record, const QSize& size) const
{
    return QIcon(Gradient2DPreset::preview(record, size.width(), size.height()));
}
