/*
 * Maps the editable properties of a colour sequence onto ChaseParameters. The record holds the
 * colours, loop time and fade time, while m_memory and m_timing hold the longer colour list and
 * the step time and fade fraction that the user sees. updateDerived fills those two members from a
 * record, and getValue then reads timing from them rather than from the record. Every edit has to
 * change both sides, or the shown values and the played ones part.
 */
#include "programming/presets/colour_sequence_template_base.h"

#include "model/core/colour_generator.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/preset_template_values.h"

using namespace PresetTemplates;

namespace {

// Step limits in milliseconds, equal to those in the StepTime property of both derived presets;
// keep all three in step.
constexpr std::int64_t MinStep = 100;
constexpr std::int64_t MaxStep = 3600000;

} // namespace

ColourSequenceTemplateBase::ColourSequenceTemplateBase(const Library& library, bool hasDirection)
    : PresetTemplate(library)
    , m_hasDirection(hasDirection)
{
}

// Being static, it writes the record alone; m_memory and m_timing match the new values only after
// updateDerived.
void ColourSequenceTemplateBase::writeSequenceDefaults(ChaseParameters& record, std::uint32_t loopTime,
                                                       std::int32_t fadeTime, std::uint32_t offsetMode)
{
    record.colours = {fullColour(190, 229, 255), fullColour(175, 87, 255), fullColour(103, 253, 255),
                      fullColour(255, 66, 97)};
    record.timingFlag = true;
    record.timing = loopTime;
    record.stepTime = fadeTime;
    record.value1 = offsetMode;
    record.value2 = 1;
    record.value3 = 1;
    // option carries the Direction property, which ColourSequencePreset reads as keepOffsets.
    // Direction thus mirrors the fixture offsets and leaves the order of the colours, set by mode,
    // as it is.
    record.option = 0;
    record.mode = 0;
}

void ColourSequenceTemplateBase::updateDerived(ChaseParameters& record)
{
    m_memory.remember(record.colours);
    m_timing.derive(record, record.colours.size());
}

QVariant ColourSequenceTemplateBase::getValue(const ChaseParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        return key.index < record.colours.size() ? colourValue(record.colours[key.index]) : QVariant();
    case PropertyKind::ColourCount:
        return QVariant(static_cast<unsigned int>(record.colours.size()));
    case PropertyKind::StepTime:
        return QVariant(m_timing.stepTime());
    case PropertyKind::FadeFraction:
        return QVariant(m_timing.fadeFraction());
    case PropertyKind::Direction:
        return m_hasDirection ? flagValue(record.option) : QVariant();
    default:
        return QVariant();
    }
}

void ColourSequenceTemplateBase::setColourCount(ChaseParameters& record, unsigned int count)
{
    // Continue with the count that resize returns, not the one asked for, so the loop time fits
    // the list as it now stands.
    count = m_memory.resize(record.colours, count);
    record.timing = m_timing.loopTime(count);
}

void ColourSequenceTemplateBase::setValue(ChaseParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // A step the memory holds but the element's list does not reach
        // changes the memory only.
        if (key.index < m_memory.size()) {
            // The memory is written along with the record, so the edited colour survives a later
            // change of the count.
            const RGBData colour = colourFrom(value);
            m_memory[key.index] = colour;
            if (key.index < record.colours.size())
                record.colours[key.index] = colour;
        }
        break;
    case PropertyKind::ColourCount:
        setColourCount(record, value.toUInt());
        break;
    case PropertyKind::StepTime:
        m_timing.setStepTime(record, millisecondsFrom(value, MinStep, MaxStep));
        break;
    case PropertyKind::FadeFraction:
        m_timing.setFadeFraction(record, value.toDouble());
        break;
    case PropertyKind::Direction:
        if (m_hasDirection)
            record.option = flagFrom(value);
        break;
    default:
        break;
    }
}

// The order matters: the count sets how many colours are generated, and the timing calls come
// after the list has its final size.
void ColourSequenceTemplateBase::randomise(ChaseParameters& record)
{
    PresetRandom random;
    setColourCount(record, static_cast<unsigned int>(random.uniform(3, 10)));
    record.colours = ColourGenerator::generate(
        ColourGenerator::spreadHues(static_cast<int>(record.colours.size()), static_cast<int>(random.colourSeed())));
    // Without this the memory would still hold the earlier colours, and raising the count would
    // mix them into the new set.
    m_memory.replace(record.colours);
    m_timing.setStepTime(record, std::int64_t(random.uniform(1, 10)) * 1000);
    // The weights add up to 8 and the index counts eighths: no fade and a full fade each come up 2
    // times in 8, the fractions 0.125 to 0.5 once each, and 0.625 to 0.875 never.
    std::discrete_distribution<int> fades{2, 1, 1, 1, 1, 0, 0, 0, 2};
    m_timing.setFadeFraction(record, fades(random.twister()) * 0.125);
    if (m_hasDirection)
        record.option = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon ColourSequenceTemplateBase::getIcon(const ChaseParameters& record, const QSize& size) const
{
    return QIcon(ColourSequencePreset::preview(record, size.width(), size.height()));
}
