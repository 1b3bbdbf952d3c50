/*
 * Lets the user edit a noise gradient as a plain list of three to ten colours. updateDerived reads
 * the list out of the record's gradient, getValue answers from the list, and each colour edit
 * changes the list first and then writes the whole gradient anew with even spacing. The loop time
 * bypasses the list and goes through the helpers of PerlinNoiseTemplateBase.
 */
#include "programming/presets/colour_storm_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString ColourStormPresetTemplate::getName()
{
    return QCoreApplication::translate("ColourStormPresetTemplate", "Colour Storm");
}

QStringList ColourStormPresetTemplate::categories()
{
    return translatedTags({"Abstract"});
}

const QUuid& ColourStormPresetTemplate::staticUuid()
{
    static const QUuid uuid("{B24FB586-0DFA-4A67-9315-BAB63AF58F5E}");
    return uuid;
}

ColourStormPresetTemplate::ColourStormPresetTemplate(const Library& library)
    : PerlinNoiseTemplateBase(library)
{
}

const std::vector<Property>& ColourStormPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        UnsignedIntegerProperty{PropertyKind::ColourCount, 3, 10, false},
        ColourProperty{PropertyKind::Colour, false},
        TimeProperty{PropertyKind::LoopTime, 30000, 300000},
    };
    return properties;
}

void ColourStormPresetTemplate::setDefaults(PerlinNoiseParameters& record)
{
    // Six stops 13107 apart, which is 65535 / 5: the same positions rebuildGradient gives six
    // colours, so a first edit does not shift them. m_colours is not filled here but in
    // updateDerived.
    record.gradient.clear();
    record.gradient.insertStop(0, fullColour(166, 0, 255));
    record.gradient.insertStop(13107, fullColour(55, 0, 255));
    record.gradient.insertStop(26214, fullColour(255, 0, 0));
    record.gradient.insertStop(39321, fullColour(242, 255, 0));
    record.gradient.insertStop(52428, fullColour(0, 112, 255));
    record.gradient.insertStop(65535, fullColour(255, 0, 0));
    writeDefaults(record, {60000, 2.0f, 2.0f, 24.0f, 1, 1, 1015});
}

QVariant ColourStormPresetTemplate::getValue(const PerlinNoiseParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // Reads the list, not the record, so the answer is only as current as the last
        // updateDerived or edit.
        return key.index < m_colours.size() ? colourValue(m_colours[key.index]) : QVariant();
    case PropertyKind::ColourCount:
        return QVariant(static_cast<unsigned int>(m_colours.size()));
    case PropertyKind::LoopTime:
        return loopValue(record);
    default:
        return QVariant();
    }
}

void ColourStormPresetTemplate::setValue(PerlinNoiseParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // An index past the end is ignored, and the gradient then stays as it was.
        if (key.index < m_colours.size()) {
            m_colours[key.index] = colourFrom(value);
            rebuildGradient(record);
        }
        break;
    case PropertyKind::ColourCount:
        setColourCount(value.toUInt());
        rebuildGradient(record);
        break;
    case PropertyKind::LoopTime:
        setLoopTime(record, value);
        break;
    default:
        break;
    }
}

void ColourStormPresetTemplate::randomise(PerlinNoiseParameters& record)
{
    PresetRandom random;
    // Sizes the list first, since the loop below only overwrites the entries that exist.
    setColourCount(static_cast<unsigned int>(random.uniform(3, 10)));
    // Each hue steps a sixth to five sixths of the circle on from the last.
    float hue = rawFraction(random.raw());
    for (RGBData& colour : m_colours) {
        // The sum is not wrapped, so after a few colours hueColour receives values above 1.
        hue = rawFraction(random.raw()) * 0.6666666f + 0.16666667f + hue;
        colour = hueColour(hue);
    }
    randomiseLoopTime(record, random);
    // Up to here the new colours are in the list only; this call puts them into the record.
    rebuildGradient(record);
}

// Changes the list but not the record: a loaded gradient keeps its own stop positions until the
// first colour or count edit spaces them evenly.
void ColourStormPresetTemplate::updateDerived(PerlinNoiseParameters& record)
{
    m_colours.clear();
    for (const auto& [position, stop] : record.gradient.stops())
        m_colours.push_back(stop.colour);
    // A loaded gradient of fewer than three stops or more than ten cannot be
    // spread evenly as it stands: the list keeps to the editable counts.
    setColourCount(static_cast<unsigned int>(std::min<std::size_t>(m_colours.size(), 0xFFFFFFFFu)));
}

void ColourStormPresetTemplate::setColourCount(unsigned int count)
{
    // Lowering the count drops the colours at the end for good; raising it again appends default
    // RGBData values. The lower limit of 3 also protects the division in rebuildGradient.
    m_colours.resize(std::clamp(count, 3u, 10u));
}

// Needs at least two colours, because last is the divisor. Four colours land at 0, 21845, 43690
// and 65535.
void ColourStormPresetTemplate::rebuildGradient(PerlinNoiseParameters& record) const
{
    // Stops from an earlier count sit at other positions and would remain among the new ones
    // without this.
    record.gradient.clear();
    const auto last = static_cast<std::uint32_t>(m_colours.size() - 1);
    for (std::uint32_t j = 0; j <= last; ++j)
        record.gradient.insertStop(static_cast<std::uint16_t>(j * 65535u / last), m_colours[j]);
}
