/*
 * Implements the flicker presets' common behaviour over a style table and a palette that the
 * derived class hands in by reference. The current style is not stored anywhere; styleOf derives
 * it from the record's interval, and setStyle writes that interval along with the four values.
 * Reading, setting and randomising the style all go through these two.
 */
#include "programming/presets/flicker_style_template_base.h"

#include "programming/presets/flicker_preset.h"
#include "programming/presets/preset_template_values.h"

using namespace PresetTemplates;

FlickerStyleTemplateBase::FlickerStyleTemplateBase(const Library& library, const FlickerStyleTable& styles,
                                                   const FlickerPalette& palette)
    : PresetTemplate(library)
    , m_styles(styles)
    , m_palette(palette)
{
}

std::optional<unsigned int> FlickerStyleTemplateBase::styleOf(const FlickerParameters& record) const
{
    for (unsigned int row = 0; row < m_styles.size(); ++row) {
        if (m_styles[row].styleTime == record.interval)
            return row;
    }
    return std::nullopt;
}

void FlickerStyleTemplateBase::setStyle(FlickerParameters& record, unsigned int style) const
{
    if (style >= m_styles.size())
        return;
    const FlickerStyleRow& row = m_styles[style];
    record.interval = row.styleTime;
    record.value2 = row.values[0];
    record.value3 = row.values[1];
    record.value4 = row.values[2];
    record.value5 = row.values[3];
}

void FlickerStyleTemplateBase::randomiseStyle(FlickerParameters& record, PresetRandom& random) const
{
    const std::optional<unsigned int> current = styleOf(record);
    if (!current)
        setStyle(record, static_cast<unsigned int>(random.uniform(0, 2)));
    else
        setStyle(record, (*current + static_cast<unsigned int>(random.uniform(1, 2))) % 3);
}

void FlickerStyleTemplateBase::setDefaults(FlickerParameters& record)
{
    // Emptied first, so that stops from an earlier gradient do not mix with the palette's.
    record.gradient.clear();
    for (const auto& [position, colour] : m_palette.stops)
        putStop(record.gradient, position, colour);
    record.value1 = m_palette.value;
    record.option = m_palette.flag;
    // An index past the table would leave interval and value2 to value5 as they were.
    setStyle(record, m_palette.defaultStyle);
    record.legacyFlag = 0;
}

QVariant FlickerStyleTemplateBase::getValue(const FlickerParameters& record, const PropertyKey& key) const
{
    if (key.kind != PropertyKind::Style)
        return QVariant();
    // An interval set by other means matches no row and yields an invalid QVariant instead of a
    // wrong style.
    const std::optional<unsigned int> row = styleOf(record);
    return row ? QVariant(*row) : QVariant();
}

void FlickerStyleTemplateBase::setValue(FlickerParameters& record, const PropertyKey& key, const QVariant& value)
{
    // A value that does not convert to a number reads as 0 and so selects row 0.
    if (key.kind == PropertyKind::Style)
        setStyle(record, value.toUInt());
}

void FlickerStyleTemplateBase::randomise(FlickerParameters& record)
{
    // Only the style fields change; gradient, value1 and option stay as they are.
    PresetRandom random;
    randomiseStyle(record, random);
}

QIcon FlickerStyleTemplateBase::getIcon(const FlickerParameters& record, const QSize& size) const
{
    // The gradient is the only field used, so changing the style leaves the icon as it was.
    return QIcon(FlickerPreset::preview(size.width(), size.height(), record.gradient));
}
