/*
 * Supplies the data and identity of one flicker preset. The constructor hands a table of style
 * rows and a colour palette to the base class, which holds the shared flicker behaviour. The
 * functions below answer for the name, the tags, the identifier and the property list, and none of
 * them touches a record.
 */
#include "programming/presets/brimstone_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

namespace {

// Three rows, as many as the Style values getProperties offers; a style added there needs a row
// here as well.
const FlickerStyleTable Styles{{
    FlickerStyleRow{600000, {33, 128, 106, 51}},
    FlickerStyleRow{240000, {87, 55, 119, 77}},
    FlickerStyleRow{45000, {154, 112, 89, 65}},
}};

// The stops rise in position, from black through dark red and red to orange.
const FlickerPalette Palette{
    {
        {8912, PresetTemplates::fullColour(0, 0, 0)},
        {26082, PresetTemplates::fullColour(60, 5, 0)},
        {43449, PresetTemplates::fullColour(255, 0, 0)},
        {61406, PresetTemplates::fullColour(255, 125, 0)},
    },
    23527,
    0,
    0,
};

} // namespace

BrimstonePresetTemplate::BrimstonePresetTemplate(const Library& library)
    : FlickerStyleTemplateBase(library, Styles, Palette)
{
}

QString BrimstonePresetTemplate::getName()
{
    return QCoreApplication::translate("BrimstonePresetTemplate", "Brimstone");
}

QStringList BrimstonePresetTemplate::categories()
{
    return translatedTags({"Fire", "Nature", "Noisy", "Organic"});
}

const QUuid& BrimstonePresetTemplate::staticUuid()
{
    static const QUuid uuid("{2D4FFCAB-E1DE-46F2-BB8D-5EA1B188D088}");
    return uuid;
}

const std::vector<Property>& BrimstonePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        DiscreteProperty{PropertyKind::Style, {{0, "Brimstone"}, {1, "Lava"}, {2, "Flames"}}},
    };
    return properties;
}
