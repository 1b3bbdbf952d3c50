/*
 * Supplies the Flicker preset's data, a table of three style rows and a palette, to the shared
 * base class, which does the reading, writing and randomising.
 */
#include "programming/presets/flicker_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

namespace {

// Rows 0 and 2 hold the same four values, so the style time alone tells them apart; the three
// times must stay distinct.
const FlickerStyleTable Styles{{
    FlickerStyleRow{300000, {33, 128, 106, 51}},
    FlickerStyleRow{100000, {87, 55, 119, 77}},
    FlickerStyleRow{30000, {33, 128, 106, 51}},
}};

// The last number is the default row: 2, which the property list names Flames.
const FlickerPalette Palette{
    {
        {9830, PresetTemplates::fullColour(255, 0, 0)},
        {32768, PresetTemplates::fullColour(255, 191, 30)},
        {55705, PresetTemplates::fullColour(255, 234, 0)},
    },
    42911,
    1,
    2,
};

} // namespace

FlickerPresetTemplate::FlickerPresetTemplate(const Library& library)
    : FlickerStyleTemplateBase(library, Styles, Palette)
{
}

QString FlickerPresetTemplate::getName()
{
    return QCoreApplication::translate("FlickerPresetTemplate", "Flicker");
}

QStringList FlickerPresetTemplate::categories()
{
    return translatedTags({"Fire", "Nature", "Uniform"});
}

const QUuid& FlickerPresetTemplate::staticUuid()
{
    static const QUuid uuid("{FF80A0AE-95CF-4920-BA40-D9EA7A645948}");
    return uuid;
}

const std::vector<Property>& FlickerPresetTemplate::getProperties() const
{
    // The choice numbers are row indexes into Styles, so both lists must keep the same order.
    static const std::vector<Property> properties{
        DiscreteProperty{PropertyKind::Style, {{0, "Brimstone"}, {1, "Lava"}, {2, "Flames"}}},
    };
    return properties;
}
