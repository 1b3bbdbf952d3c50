#include "programming/presets/flicker_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/flicker_preset_styles.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

namespace {

const FlickerStyleTable Styles{{
    FlickerStyleRow{300000, {33, 128, 106, 51}},
    FlickerStyleRow{100000, {87, 55, 119, 77}},
    FlickerStyleRow{30000, {33, 128, 106, 51}},
}};

} // namespace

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
    static const std::vector<Property> properties{
        DiscreteProperty{PropertyKind::Style, {{0, "Brimstone"}, {1, "Lava"}, {2, "Flames"}}},
    };
    return properties;
}

void FlickerPresetTemplate::setDefaults(FlickerParameters& record)
{
    record.gradient.clear();
    putStop(record.gradient, 9830, fullColour(255, 0, 0));
    putStop(record.gradient, 32768, fullColour(255, 191, 30));
    putStop(record.gradient, 55705, fullColour(255, 234, 0));
    record.value1 = 42911;
    record.option = 1;
    setFlickerStyle(Styles, record, 2);
    record.legacyFlag = 0;
}

QVariant FlickerPresetTemplate::getValue(const FlickerParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Style:
        return flickerStyleValue(Styles, record);
    default:
        return QVariant();
    }
}

void FlickerPresetTemplate::setValue(FlickerParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Style:
        setFlickerStyle(Styles, record, value.toUInt());
        break;
    default:
        break;
    }
}

void FlickerPresetTemplate::randomise(FlickerParameters& record)
{
    PresetRandom random;
    randomiseFlickerStyle(Styles, record, random);
}

QIcon FlickerPresetTemplate::getIcon(const FlickerParameters& record, const QSize& size) const
{
    return QIcon(FlickerPreset::preview(size.width(), size.height(), record.gradient));
}
