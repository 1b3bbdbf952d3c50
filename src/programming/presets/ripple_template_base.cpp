/*
 * Maps the colour properties of a ripple preset onto a RippleParameters record and leaves the
 * other kinds to the derived preset. getValue and setValue are final: they deal with the colour
 * count and the colours here and pass every other kind to ownValue or setOwnValue. m_steps, fixed
 * at construction, tells both which gradient position a colour step stands for, so reads and
 * writes agree.
 */
#include "programming/presets/ripple_template_base.h"

#include "programming/presets/preset_template_values.h"
#include "programming/presets/ripple_preset.h"

using namespace PresetTemplates;

RippleTemplateBase::RippleTemplateBase(const Library& library, const ColourSteps& steps)
    : PresetTemplate(library)
    , m_steps(steps)
{
}

void RippleTemplateBase::writeDefaults(RippleParameters& record, const Defaults& defaults)
{
    record.timingFlag = true;
    record.timing = defaults.loopTime;
    record.colour = defaults.background;
    // Stops left from the record's earlier contents would otherwise remain beside the two
    // defaults.
    record.gradient.clear();
    for (const auto& [position, colour] : defaults.stops)
        record.gradient.insertStop(position, colour);
    record.value1 = defaults.lifetime;
    record.value2 = defaults.speed;
    record.value3 = defaults.width;
    record.value4 = defaults.count;
    record.value5 = defaults.seed;
    record.value6 = 1;
    record.value7 = defaults.fade;
    record.value8 = defaults.type;
    record.value9 = defaults.infinite;
}

// A step without a stop gives nullopt, which getValue turns into an empty QVariant and setValue
// ignores. Both callers deal with step 0 before they ask.
std::optional<std::uint16_t> RippleTemplateBase::stopOf(std::uint16_t step) const
{
    if (step == 1)
        return m_steps.first;
    return step == 2 ? m_steps.second : std::nullopt;
}

QVariant RippleTemplateBase::getValue(const RippleParameters& record, const PropertyKey& key) const
{
    if (key.kind == PropertyKind::ColourCount)
        return QVariant(m_steps.second ? 3 : 2);
    if (key.kind != PropertyKind::Colour)
        return ownValue(record, key);
    if (key.index == 0)
        return colourValue(record.colour);
    const auto position = stopOf(key.index);
    return position ? colourValue(record.gradient.getColourAt(*position)) : QVariant();
}

void RippleTemplateBase::setValue(RippleParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind == PropertyKind::ColourCount)
        return;
    if (key.kind != PropertyKind::Colour) {
        setOwnValue(record, key, value);
        return;
    }
    const RGBData colour = colourFrom(value);
    // The record keeps the background apart from the gradient, so with backgroundStop both are
    // written to stop them drifting apart.
    if (key.index == 0) {
        record.colour = colour;
        if (m_steps.backgroundStop)
            putStop(record.gradient, 0, colour);
    } else if (const auto position = stopOf(key.index)) {
        putStop(record.gradient, *position, colour);
    }
}

QIcon RippleTemplateBase::getIcon(const RippleParameters& record, const QSize& size) const
{
    return QIcon(RipplePreset::previewPixmap(record, size.width(), size.height()));
}
