#pragma once

// What the three flicker-element presets (element type "Flicker") share: a
// fixed palette in the element's gradient and a Style choice of three named
// rows, each setting the element's style time and its four style values
// together. An element reads as the row whose style time it holds.

#include "model/programming/flicker_parameters.h"
#include "programming/presets/preset_template.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace PresetTemplates {
class PresetRandom;
}

struct FlickerStyleRow
{
    std::int32_t styleTime = 0;
    std::uint16_t values[4] = {0, 0, 0, 0};
};
using FlickerStyleTable = std::array<FlickerStyleRow, 3>;

// What setDefaults writes besides the style row.
struct FlickerPalette
{
    std::vector<std::pair<std::uint16_t, RGBData>> stops;
    std::uint16_t value = 0;
    std::uint8_t flag = 0;
    unsigned int defaultStyle = 0;
};

class FlickerStyleTemplateBase : public PresetTemplates::PresetTemplate<9, FlickerParameters>
{
public:
    void setDefaults(FlickerParameters& record) override;
    QVariant getValue(const FlickerParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(FlickerParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(FlickerParameters& record) override;
    QIcon getIcon(const FlickerParameters& record, const QSize& size) const override;

protected:
    // Both outlive the template (static data of the template's file).
    FlickerStyleTemplateBase(const PresetTemplates::Library& library, const FlickerStyleTable& styles,
                             const FlickerPalette& palette);

    // Any row when the element holds none; otherwise always one of the other two.
    void randomiseStyle(FlickerParameters& record, PresetTemplates::PresetRandom& random) const;

private:
    std::optional<unsigned int> styleOf(const FlickerParameters& record) const;
    // A value above 2 changes nothing.
    void setStyle(FlickerParameters& record, unsigned int style) const;

    const FlickerStyleTable& m_styles;
    const FlickerPalette& m_palette;
};
