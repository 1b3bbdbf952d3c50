#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

namespace PresetTemplates {

RGBData colourFrom(const QVariant& value)
{
    const QMetaType type = QMetaType::fromType<RGBData>();
    if (value.metaType() == type)
        return value.value<RGBData>();
    RGBData colour;
    if (!value.isValid() || !QMetaType::convert(value.metaType(), value.constData(), type, &colour))
        return RGBData();
    return colour;
}

std::int64_t millisecondsFrom(const QVariant& value, std::int64_t minimum, std::int64_t maximum)
{
    const QMetaType type = QMetaType::fromType<std::chrono::milliseconds>();
    std::chrono::milliseconds time{0};
    if (value.metaType() == type)
        time = value.value<std::chrono::milliseconds>();
    else if (!value.isValid() || !QMetaType::convert(value.metaType(), value.constData(), type, &time))
        time = std::chrono::milliseconds{0};
    return std::clamp<std::int64_t>(time.count(), minimum, maximum);
}

QStringList translatedTags(std::initializer_list<const char*> tags)
{
    QStringList translated;
    for (const char* tag : tags)
        translated.append(QCoreApplication::translate("PresetTemplates", tag));
    return translated;
}

PresetRandom::PresetRandom()
    : m_device("/dev/urandom")
    , m_twister(m_device())
{
}

int PresetRandom::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_twister);
}

double PresetRandom::canonical()
{
    return std::generate_canonical<double, 64>(m_twister);
}

std::uint32_t PresetRandom::raw()
{
    return static_cast<std::uint32_t>(m_twister());
}

std::uint32_t PresetRandom::colourSeed()
{
    return m_device();
}

} // namespace PresetTemplates
