#include "programming/presets/brimstone_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/flicker_preset_styles.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

namespace {

const FlickerStyleTable Styles{{
    FlickerStyleRow{600000, {33, 128, 106, 51}},
    FlickerStyleRow{240000, {87, 55, 119, 77}},
    FlickerStyleRow{45000, {154, 112, 89, 65}},
}};

} // namespace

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

void BrimstonePresetTemplate::setDefaults(FlickerParameters& record)
{
    record.gradient.clear();
    putStop(record.gradient, 8912, fullColour(0, 0, 0));
    putStop(record.gradient, 26082, fullColour(60, 5, 0));
    putStop(record.gradient, 43449, fullColour(255, 0, 0));
    putStop(record.gradient, 61406, fullColour(255, 125, 0));
    record.value1 = 23527;
    record.option = 0;
    setFlickerStyle(Styles, record, 0);
    record.legacyFlag = 0;
}

QVariant BrimstonePresetTemplate::getValue(const FlickerParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Style:
        return flickerStyleValue(Styles, record);
    default:
        return QVariant();
    }
}

void BrimstonePresetTemplate::setValue(FlickerParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Style:
        setFlickerStyle(Styles, record, value.toUInt());
        break;
    default:
        break;
    }
}

void BrimstonePresetTemplate::randomise(FlickerParameters& record)
{
    PresetRandom random;
    randomiseFlickerStyle(Styles, record, random);
}

QIcon BrimstonePresetTemplate::getIcon(const FlickerParameters& record, const QSize& size) const
{
    return QIcon(FlickerPreset::preview(size.width(), size.height(), record.gradient));
}
