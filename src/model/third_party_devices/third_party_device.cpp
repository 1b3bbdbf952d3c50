/*
 * Turns model and maker numbers into names through one fixed table, and builds, names, labels and
 * streams a single device. A model in the table's range gets an Advatek configuration on
 * construction; any other key leaves the configuration empty. Loading and saving walk the same
 * four parts in the same order.
 */
#include "model/third_party_devices/third_party_device.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/container_io.h"
#include "model/core/user_object_id.h"
#include "model/third_party_devices/third_party_device_key.h"

namespace {

struct ModelNames
{
    const char* shortName;
    const char* fullName;
};

// Models 1 to 5.
constexpr ModelNames AdvatekModels[] = {
    {"A4-S Mk3", "PixLite A4-S Mk3"},   {"E4-S Mk3", "PixLite E4-S Mk3"},     {"T8-S Mk3", "PixLite T8-S Mk3"},
    {"E16-S Mk3", "PixLite E16-S Mk3"}, {"T16X-S Mk3", "PixLite T16X-S Mk3"},
};

bool isAdvatekModel(ThirdPartyDevices::HardwareType model)
{
    // These bounds belong to the table above, since thirdPartyModelName reads entry model - 1:
    // model 5 reads entry 4, the last. A row added there needs the upper bound raised here.
    return model >= 1 && model <= 5;
}

} // namespace

std::uint8_t ThirdPartyDevices::thirdPartyMakerOf(HardwareType model)
{
    return isAdvatekModel(model) ? AdvatekMaker : NoMaker;
}

QString ThirdPartyDevices::thirdPartyModelName(HardwareType model, bool shortName)
{
    if (!isAdvatekModel(model))
        return QStringLiteral("???");
    const ModelNames& names = AdvatekModels[model - 1];
    return QString::fromLatin1(shortName ? names.shortName : names.fullName);
}

QString ThirdPartyDevices::thirdPartyMakerName(std::uint8_t maker, bool shortName)
{
    if (maker != AdvatekMaker)
        return QStringLiteral("???");
    return shortName ? QStringLiteral("Advatek") : QStringLiteral("Advatek Lighting");
}

ThirdPartyDevice::ThirdPartyDevice(const ThirdPartyDeviceKey& key)
    : m_key(key)
{
    if (isAdvatekModel(key.model))
        m_config = ThirdPartyDevices::DeviceConfig(Advatek::DeviceConfig(key.model));
}

void ThirdPartyDevice::setName(const QString& text)
{
    // The text is sanitised before it reaches the configuration, which stores names as given.
    m_config.setName(Tarnel::sanitisedUserString(text));
}

QString ThirdPartyDevice::getLabel(std::uint32_t number) const
{
    const auto found = m_labels.find(number);
    return found == m_labels.end() ? QString() : found->second;
}

void ThirdPartyDevice::load(Archive::InStream& in)
{
    // The parts carry no index, so this order must match save.
    Archive::readRecord(in, m_key);
    in >> m_assignedId;
    Archive::readStringMap(in, m_labels);
    Archive::readRecord(in, m_config);
}

void ThirdPartyDevice::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, m_key);
    out << m_assignedId;
    Archive::writeStringMap(out, m_labels);
    Archive::writeRecord(out, m_config);
}
