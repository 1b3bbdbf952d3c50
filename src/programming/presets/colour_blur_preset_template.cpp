/*
 * Edits a two-dimensional gradient as a plain list of colours spread evenly, plus a style that
 * picks the contour. The list m_colours is the working copy: updateDerived fills it from the
 * record, edits change it, and rebuild writes it back as gradient stops. updateDerived must
 * therefore run after a record is loaded or given its defaults, or the next colour edit would
 * write out an older list. The style lives in the record's contour and needs no copy.
 */
#include "programming/presets/colour_blur_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString ColourBlurPresetTemplate::getName()
{
    return QCoreApplication::translate("ColourBlurPresetTemplate", "Colour Blur");
}

QStringList ColourBlurPresetTemplate::categories()
{
    return translatedTags({"Geometric", "Static", "Tunable White"});
}

const QUuid& ColourBlurPresetTemplate::staticUuid()
{
    static const QUuid uuid("{8047642C-2F05-4463-81F9-FD6957926784}");
    return uuid;
}

const std::vector<Property>& ColourBlurPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        UnsignedIntegerProperty{PropertyKind::ColourCount, 2, 10, false},
        ColourProperty{PropertyKind::Colour, true},
        DiscreteProperty{PropertyKind::Style, {{0, "Halo"}, {1, "Box"}, {2, "Vignette"}, {3, "Ray"}}},
    };
    return properties;
}

void ColourBlurPresetTemplate::updateDerived(Gradient2DParameters& record)
{
    // Keeps the colours in stop order and drops their positions, so a gradient with uneven stops
    // becomes evenly spaced at the next rebuild.
    m_colours.clear();
    for (const auto& [position, stop] : record.gradient.stops())
        m_colours.push_back(stop.colour);
}

void ColourBlurPresetTemplate::setDefaults(Gradient2DParameters& record)
{
    record.gradient.clear();
    putStop(record.gradient, 0, fullColour(0, 255, 255));
    putStop(record.gradient, 32767, fullColour(0, 0, 255));
    putStop(record.gradient, 65535, fullColour(200, 200, 255));
    // The reset comes before setStyle, because the Vignette style leaves part of the contour as it
    // finds it.
    record.contour = ContourParameters();
    setStyle(record, 0);
}

void ColourBlurPresetTemplate::setColourCount(unsigned int count)
{
    // Brings the count into 2 to 10: 0 and 1 become 2, and 25 becomes 10.
    count = std::min(count, 10u);
    if (count < 3)
        count = 2;
    // Shrinking discards the colours past the end; growing again does not bring them back. The
    // record is unchanged until rebuild runs.
    m_colours.resize(count);
}

void ColourBlurPresetTemplate::rebuild(Gradient2DParameters& record) const
{
    record.gradient.clear();
    // A list of one colour (read from a one-stop gradient) still spreads
    // over a span of one: its only stop goes to the start.
    const std::uint32_t span = std::max<std::size_t>(m_colours.size(), 2) - 1;
    // Three colours have a span of 2 and land at 0, 32767 and 65535, the same positions
    // setDefaults uses. Multiplying before dividing puts the last of several colours exactly at
    // 65535.
    for (std::uint32_t j = 0; j < m_colours.size(); ++j)
        putStop(record.gradient, static_cast<std::uint16_t>(j * 65535u / span), m_colours[j]);
}

void ColourBlurPresetTemplate::setStyle(Gradient2DParameters& record, unsigned int style)
{
    ContourParameters& contour = record.contour;
    switch (style) {
    case 1:
        contour.type = ContourParameters::Square;
        break;
    case 2:
        contour.type = ContourParameters::Single;
        contour.value = 40960;
        // Returns early, so the angle, shift and repeat settings keep their values; the other
        // styles reset them below.
        return;
    case 3:
        contour.type = ContourParameters::Conical;
        break;
    default:
        contour.type = ContourParameters::Radial;
        break;
    }
    contour.angle = 0;
    contour.shift = 0;
    contour.repeatCount = 65536;
    contour.repeatStyle = ContourParameters::RepeatNone;
}

QVariant ColourBlurPresetTemplate::getValue(const Gradient2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::ColourCount:
        return QVariant(static_cast<unsigned int>(m_colours.size()));
    case PropertyKind::Colour:
        return key.index < m_colours.size() ? colourValue(m_colours[key.index]) : QVariant();
    case PropertyKind::Style:
        // Reverses setStyle's mapping. A contour type without a style of its own reads as 0, as
        // Radial does.
        switch (record.contour.type) {
        case ContourParameters::Conical:
            return QVariant(3u);
        case ContourParameters::Square:
            return QVariant(1u);
        case ContourParameters::Single:
            return QVariant(2u);
        default:
            return QVariant(0u);
        }
    default:
        return QVariant();
    }
}

void ColourBlurPresetTemplate::setValue(Gradient2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::ColourCount:
        setColourCount(value.toUInt());
        rebuild(record);
        break;
    case PropertyKind::Colour:
        // An index past the list is ignored, and the gradient is not rebuilt.
        if (key.index < m_colours.size()) {
            m_colours[key.index] = colourFrom(value);
            rebuild(record);
        }
        break;
    case PropertyKind::Style:
        setStyle(record, value.toUInt());
        break;
    default:
        break;
    }
}

void ColourBlurPresetTemplate::randomise(Gradient2DParameters& record)
{
    PresetRandom random;
    setColourCount(static_cast<unsigned int>(random.uniform(2, 10)));
    // Scales a 32-bit draw to the range 0 to 1, as a starting point on the colour wheel.
    float hue = static_cast<float>(random.raw()) * 0x1p-32f;
    for (RGBData& colour : m_colours) {
        const float step = static_cast<float>(random.raw()) * 0x1p-32f;
        // Moves on by 1/6 to 5/6 of the wheel, so neighbouring colours stay at least a sixth apart
        // in either direction. A step draw of 0.5 advances the hue by 0.5. The sum is not wrapped
        // here, so hueColour also receives hues above 1.
        hue = hue + step * 0.66666663f + 0.16666667f;
        colour = hueColour(hue);
    }
    setStyle(record, static_cast<unsigned int>(random.uniform(0, 3)));
    // The loop changed m_colours alone; without this call the record would keep its old gradient.
    rebuild(record);
}

QIcon ColourBlurPresetTemplate::getIcon(const Gradient2DParameters& record, const QSize& size) const
{
    return QIcon(Gradient2DPreset::preview(record, size.width(), size.height()));
}
