#pragma once

// The Style choice the flicker-element presets share: each offers three
// named rows, and a row sets the element's style time and its four style
// values together. An element reads as the row whose style time it holds.

#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>

struct FlickerParameters;

namespace PresetTemplates {

class PresetRandom;

struct FlickerStyleRow
{
    std::int32_t styleTime = 0;
    std::uint16_t values[4] = {0, 0, 0, 0};
};
using FlickerStyleTable = std::array<FlickerStyleRow, 3>;

// The row whose style time the element holds; none when no row has it.
std::optional<unsigned int> flickerStyleOf(const FlickerStyleTable& table, const FlickerParameters& record);
// QVariant(uint) of the row, invalid when none matches.
QVariant flickerStyleValue(const FlickerStyleTable& table, const FlickerParameters& record);
// Applies row `style`; a value above 2 changes nothing.
void setFlickerStyle(const FlickerStyleTable& table, FlickerParameters& record, unsigned int style);
// Any row when the element holds none; otherwise always one of the other two.
void randomiseFlickerStyle(const FlickerStyleTable& table, FlickerParameters& record, PresetRandom& random);

} // namespace PresetTemplates
