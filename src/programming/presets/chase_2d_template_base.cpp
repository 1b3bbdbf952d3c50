/*
 * Reads and writes a chase record through property keys, keeping the fade as a fraction so that it
 * scales with the loop time and the colour count. updateDerived takes the fraction, and the colour
 * memory of an editable count, from a record; it has to run before edits to that record, or they
 * work with values from another one. Edits of the count, loop time, fraction or whole colour list
 * end in applyFade, which writes the fade time back. Keys not handled here go to ownValue and
 * setOwnValue.
 */
#include "programming/presets/chase_2d_template_base.h"

#include "model/core/colour_generator.h"
#include "programming/presets/colour_sequence_2d_preset.h"
#include "programming/presets/preset_template_values.h"

#include <algorithm>

using namespace PresetTemplates;

Chase2DTemplateBase::Chase2DTemplateBase(const Library& library, const Chase2DFeatures& features)
    : PresetTemplate(library)
    , m_features(features)
{
}

// Writes to the record alone. The fraction and the colour memory stay as they were until
// updateDerived reads the record.
void Chase2DTemplateBase::writeDefaults(Chase2DParameters& record, const Defaults& defaults)
{
    record.colours = defaults.colours;
    record.timingFlag = true;
    record.timing = defaults.loopTime;
    record.value1 = 0;
    record.stepTime = defaults.fadeTime;
    record.mode = 0;
    record.contour = defaults.contour;
    record.option = defaults.reverse;
}

void Chase2DTemplateBase::updateDerived(Chase2DParameters& record)
{
    if (m_features.fixedCount == 0)
        m_memory.remember(record.colours);
    // A loaded record without colours, or with a loop shorter than its
    // count, has no step to take a share of.
    const std::size_t count = record.colours.size();
    // The fraction becomes 0 here, but the record keeps its own fade time until an edit calls
    // applyFade.
    if (count == 0 || record.timing < count) {
        m_fadeFraction = 0;
        return;
    }
    // The inverse of applyFade. With a loop of 5000, four colours and a fade of 625, a step lasts
    // 1250 and the fraction is 0.5; under HalfLoop the span is 2500 and the fraction 0.25.
    const double span = m_features.fade == Chase2DFeatures::Fade::HalfLoop
                            ? record.timing * 0.5
                            : static_cast<double>(record.timing) / static_cast<double>(count);
    m_fadeFraction = record.stepTime / span;
}

void Chase2DTemplateBase::applyFade(Chase2DParameters& record) const
{
    const std::size_t count = record.colours.size();
    double fade = 0;
    if (count != 0) {
        switch (m_features.fade) {
        case Chase2DFeatures::Fade::WholeStep:
            // The integer division comes first and drops the rest of the step. A loop of 11000
            // with three colours has a step of 3666, so a fraction of 0.875 gives 3207, where the
            // Step case below gives 3208.
            fade = m_fadeFraction * static_cast<double>(record.timing / count);
            break;
        case Chase2DFeatures::Fade::Step:
            fade = static_cast<double>(record.timing) / static_cast<double>(count) * m_fadeFraction;
            break;
        case Chase2DFeatures::Fade::HalfLoop:
            fade = static_cast<double>(record.timing >> 1) * m_fadeFraction;
            break;
        }
    }
    record.stepTime = static_cast<std::int32_t>(truncatedWithin(fade, 0, 0x7FFFFFFF));
}

void Chase2DTemplateBase::setFadeFraction(Chase2DParameters& record, double fraction)
{
    // Written as a test for greater than 0 so that a NaN ends up as 0 along with the negatives.
    m_fadeFraction = fraction > 0 ? std::min(fraction, 1.0) : 0.0;
    applyFade(record);
}

void Chase2DTemplateBase::setLoopTime(Chase2DParameters& record, std::int64_t milliseconds)
{
    // Limits the value while it still has 64 bits, so narrowing it afterwards can't wrap a large
    // or negative time.
    record.timing =
        static_cast<std::uint32_t>(std::clamp(milliseconds, m_features.loopMinimum, m_features.loopMaximum));
    applyFade(record);
}

void Chase2DTemplateBase::setColourCount(Chase2DParameters& record, unsigned int count)
{
    // The memory resizes the record's list, so the count must be settled here before applyFade
    // divides by it.
    m_memory.resize(record.colours, count);
    applyFade(record);
}

void Chase2DTemplateBase::replaceColours(Chase2DParameters& record, const std::vector<RGBData>& colours)
{
    record.colours = colours;
    if (m_features.fixedCount == 0)
        m_memory.replace(colours);
    applyFade(record);
}

void Chase2DTemplateBase::randomiseCountAndColours(Chase2DParameters& record, PresetRandom& random)
{
    setColourCount(record, static_cast<unsigned int>(random.uniform(3, 10)));
    // Takes the size from the record after the resize, so the new list is as long as the one it
    // replaces. The count is drawn before the colour seed; swapping the draws would change what a
    // given random sequence yields.
    replaceColours(record, ColourGenerator::generate(ColourGenerator::spreadHues(
                               static_cast<int>(record.colours.size()), static_cast<int>(random.colourSeed()))));
}

double Chase2DTemplateBase::randomFraction(PresetRandom& random)
{
    // The drawn index is a number of eighths, so 3 gives 0.375. The weights add up to 8, and the
    // zeros keep 5/8, 6/8 and 7/8 from being drawn.
    std::discrete_distribution<int> fractions{2, 1, 1, 1, 1, 0, 0, 0, 2};
    return fractions(random.twister()) * 0.125;
}

QVariant Chase2DTemplateBase::getValue(const Chase2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return key.index < record.colours.size() ? colourValue(record.colours[key.index]) : QVariant();
    case PropertyKind::ColourCount:
        // A fixed list answers with the number from its features, whatever the record holds.
        return m_features.fixedCount != 0 ? QVariant(m_features.fixedCount)
                                          : QVariant(static_cast<unsigned int>(record.colours.size()));
    case PropertyKind::FadeFraction:
        return QVariant(m_fadeFraction);
    case PropertyKind::LoopTime:
        return m_features.loopMaximum != 0 ? QVariant(static_cast<unsigned int>(record.timing)) : QVariant();
    default:
        return ownValue(record, key);
    }
}

void Chase2DTemplateBase::setValue(Chase2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // With an editable count the colour is written to both the list and the memory, so the
        // index must fit both. An index out of range is ignored. The fade needs no update, as
        // neither count nor loop changes.
        if (key.index < record.colours.size() && (m_features.fixedCount != 0 || key.index < m_memory.size())) {
            const RGBData colour = colourFrom(value);
            record.colours[key.index] = colour;
            if (m_features.fixedCount == 0)
                m_memory[key.index] = colour;
        }
        break;
    case PropertyKind::ColourCount:
        if (m_features.fixedCount == 0)
            setColourCount(record, value.toUInt());
        break;
    case PropertyKind::FadeFraction:
        setFadeFraction(record, value.toDouble());
        break;
    case PropertyKind::LoopTime:
        if (m_features.loopMaximum != 0)
            setLoopTime(record, millisecondsFrom(value, m_features.loopMinimum, m_features.loopMaximum));
        break;
    default:
        setOwnValue(record, key, value);
        break;
    }
}

QIcon Chase2DTemplateBase::getIcon(const Chase2DParameters& record, const QSize& size) const
{
    return QIcon(ColourSequence2DPreset::preview(record, size.width(), size.height()));
}
