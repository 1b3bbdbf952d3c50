/*
 * Maps a flicker record to one of three style rows and back. The record holds no row number:
 * flickerStyleOf finds the row by comparing the record's interval with the table, and
 * setFlickerStyle writes the interval and the four values together, so that a later lookup finds
 * the row that was set.
 */
#include "programming/presets/flicker_preset_styles.h"

#include "model/programming/flicker_parameters.h"
#include "programming/presets/preset_template_values.h"

namespace PresetTemplates {

std::optional<unsigned int> flickerStyleOf(const FlickerStyleTable& table, const FlickerParameters& record)
{
    // With equal style times in a table, the lowest row wins.
    for (unsigned int row = 0; row < table.size(); ++row) {
        if (table[row].styleTime == record.interval)
            return row;
    }
    return std::nullopt;
}

QVariant flickerStyleValue(const FlickerStyleTable& table, const FlickerParameters& record)
{
    const std::optional<unsigned int> row = flickerStyleOf(table, record);
    return row ? QVariant(*row) : QVariant();
}

void setFlickerStyle(const FlickerStyleTable& table, FlickerParameters& record, unsigned int style)
{
    if (style >= table.size())
        return;
    const FlickerStyleRow& row = table[style];
    record.interval = row.styleTime;
    record.value2 = row.values[0];
    record.value3 = row.values[1];
    record.value4 = row.values[2];
    record.value5 = row.values[3];
}

void randomiseFlickerStyle(const FlickerStyleTable& table, FlickerParameters& record, PresetRandom& random)
{
    const std::optional<unsigned int> current = flickerStyleOf(table, record);
    if (!current) {
        setFlickerStyle(table, record, static_cast<unsigned int>(random.uniform(0, 2)));
        return;
    }
    // Adding 1 or 2 modulo 3 cannot land on the current row: from row 2, a draw of 1 gives 0 and a
    // draw of 2 gives 1.
    setFlickerStyle(table, record, (*current + static_cast<unsigned int>(random.uniform(1, 2))) % 3);
}

} // namespace PresetTemplates
