#include "programming/presets/sunshot_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString SunshotPresetTemplate::getName()
{
    return QCoreApplication::translate("SunshotPresetTemplate", "Sunshot");
}

QStringList SunshotPresetTemplate::categories()
{
    return translatedTags({"Abstract"});
}

const QUuid& SunshotPresetTemplate::staticUuid()
{
    static const QUuid uuid("{E97582A6-5F82-4ABF-8B00-AB491A029C5C}");
    return uuid;
}

SunshotPresetTemplate::SunshotPresetTemplate(const Library& library)
    : RippleTemplateBase(library, {65535, std::nullopt, true})
{
}

const std::vector<Property>& SunshotPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        TimeProperty{PropertyKind::LoopTime, 10000, 300000},
        UnsignedIntegerProperty{PropertyKind::Count, 3, 16, false},
    };
    return properties;
}

void SunshotPresetTemplate::setDefaults(RippleParameters& record)
{
    writeDefaults(record, {10000,
                           fullColour(255, 212, 0),
                           {{0, fullColour(255, 212, 0)}, {65535, fullColour(255, 0, 0)}},
                           5000,
                           10.0f,
                           8,
                           8,
                           50785,
                           0,
                           1,
                           0});
}

QVariant SunshotPresetTemplate::ownValue(const RippleParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Count:
        return QVariant(int(record.value4));
    case PropertyKind::LoopTime:
        return QVariant(static_cast<unsigned int>(record.timing));
    default:
        return QVariant();
    }
}

void SunshotPresetTemplate::setOwnValue(RippleParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Count:
        record.value4 = static_cast<std::uint16_t>(std::clamp(value.toUInt(), 3u, 16u));
        break;
    case PropertyKind::LoopTime:
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, 10000, 300000));
        break;
    default:
        break;
    }
}

void SunshotPresetTemplate::randomise(RippleParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    record.colour = first;
    putStop(record.gradient, 0, first);
    putStop(record.gradient, 65535, second);
    setOwnValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(10, 120) * 1000)));
    // More ripples the longer the loop, give or take two.
    const int drift = random.uniform(-2, 2);
    const double seconds = record.timing / 1000.0;
    const double count = drift + (seconds - 10.0) / 290.0 * 9.0 + 5.0;
    record.value4 = static_cast<std::uint16_t>(std::clamp<int>(static_cast<int>(count), 3, 16));
}
