/*
 * Implements a noise preset with one adjustable property, Strength, which is kept in the record as
 * scale3 and also shapes the colour gradient. setDefaults, setValue and, through setValue,
 * randomise all end in buildGradient, so the gradient follows the strength. getValue works the
 * strength back out of scale3, so no separate copy is stored.
 */
#include "programming/presets/magma_flow_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace PresetTemplates;

QString MagmaFlowPresetTemplate::getName()
{
    return QCoreApplication::translate("MagmaFlowPresetTemplate", "Magma Flow");
}

QStringList MagmaFlowPresetTemplate::categories()
{
    return translatedTags({"Fire", "Nature", "Organic"});
}

const QUuid& MagmaFlowPresetTemplate::staticUuid()
{
    static const QUuid uuid("{DF214CC0-B3C1-427C-9D63-4FC53901F346}");
    return uuid;
}

MagmaFlowPresetTemplate::MagmaFlowPresetTemplate(const Library& library)
    : PerlinNoiseTemplateBase(library)
{
}

const std::vector<Property>& MagmaFlowPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        PercentProperty{PropertyKind::Strength, 0.01, 1, 0.1, 2},
    };
    return properties;
}

void MagmaFlowPresetTemplate::setDefaults(PerlinNoiseParameters& record)
{
    writeDefaults(record, {60000, 3.0f, 3.0f, 70.0f, 4, 0, 1});
    // The strength is read back from the record, so writeDefaults has to run first.
    buildGradient(record, getValue(record, {PropertyKind::Strength}).toDouble());
}

QVariant MagmaFlowPresetTemplate::getValue(const PerlinNoiseParameters& record, const PropertyKey& key) const
{
    // Inverts the mapping in setValue: a scale3 of 70 reads as strength 0.5, and 120 reads as 1.
    return key.kind == PropertyKind::Strength ? QVariant((record.scale3 - 20.0) / 100.0) : QVariant();
}

void MagmaFlowPresetTemplate::setValue(PerlinNoiseParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind != PropertyKind::Strength)
        return;
    const double asked = value.toDouble();
    const double x = asked > 0.01 ? std::min(asked, 1.0) : 0.01;
    record.scale3 = static_cast<float>(x * 100.0) + 20.0f;
    buildGradient(record, x);
}

void MagmaFlowPresetTemplate::randomise(PerlinNoiseParameters& record)
{
    PresetRandom random;
    // Dividing by 20.0 keeps the fraction: a draw of 2 gives 0.1 and a draw of 20 gives 1. Going
    // through setValue rebuilds the gradient as well.
    setValue(record, {PropertyKind::Strength}, QVariant(random.uniform(2, 20) / 20.0));
}

void MagmaFlowPresetTemplate::buildGradient(PerlinNoiseParameters& record, double strength)
{
    static const std::pair<double, RGBData> Bases[] = {
        {0.12336919203479058, fullColour(255, 255, 255)}, {0.18831158922713054, fullColour(255, 252, 198)},
        {0.26297398336766614, fullColour(255, 238, 54)},  {0.34090180819409477, fullColour(255, 158, 32)},
        {0.42319371328297856, fullColour(255, 0, 0)},     {0.503242542153048, fullColour(0, 0, 0)},
        {0.5681696803234912, fullColour(0, 0, 0)},        {0.6395971618219272, fullColour(58, 46, 84)},
        {0.983764400701915, fullColour(188, 165, 187)},
    };
    // Strength 0.5 gives exponent 1 and leaves the stops at their base positions. Strength 1 gives
    // about 0.707, which moves the first stop from about 0.123 to 0.228. Since the bases lie
    // between 0 and 1, the powers do too, so the stops keep their order and the products fit 16
    // bits.
    const double exponent = std::pow(2.0, 0.5 - strength);
    record.gradient.clear();
    for (const auto& [base, colour] : Bases)
        record.gradient.insertStop(static_cast<std::uint16_t>(std::pow(base, exponent) * 65535.0), colour);
}
