#pragma once

// A device of another maker, object array 58.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/third_party_devices/third_party_device_key.h"
#include "model/third_party_devices/third_party_devices_config.h"

#include <QString>

#include <cstdint>
#include <map>

namespace ThirdPartyDevices {

// Makers: 0 Advatek; 255 for none.
constexpr std::uint8_t AdvatekMaker = 0;
constexpr std::uint8_t NoMaker = 255;

// The maker of a model: Advatek for models 1 to 5, none for any other.
std::uint8_t thirdPartyMakerOf(HardwareType model);
// The name of a model (1 to 5), for example "E16-S Mk3" (short) or
// "PixLite E16-S Mk3"; "???" for any other model.
QString thirdPartyModelName(HardwareType model, bool shortName);
// "Advatek" (short) or "Advatek Lighting"; "???" for any other maker.
QString thirdPartyMakerName(std::uint8_t maker, bool shortName);

} // namespace ThirdPartyDevices

class ThirdPartyDevice : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(752)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::ThirdPartyDevices; }

    ThirdPartyDevice() = default;
    // Models 1 to 5 get an Advatek configuration for that model; other keys an empty one.
    explicit ThirdPartyDevice(const ThirdPartyDeviceKey& key);

    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ThirdPartyDevice>(*this); }

    const ThirdPartyDeviceKey& getKey() const { return m_key; }
    std::uint32_t getAssignedId() const { return m_assignedId; }
    void setAssignedId(std::uint32_t id) { m_assignedId = id; }

    // The configuration's name; empty for an empty configuration.
    QString getName() const { return m_config.getName(); }
    // Stores the single-line form of the text; an empty configuration ignores it.
    void setName(const QString& text);

    // The label stored under the number; empty when there is none.
    QString getLabel(std::uint32_t number) const;
    const std::map<std::uint32_t, QString>& getLabels() const { return m_labels; }
    void setLabels(std::map<std::uint32_t, QString> labels) { m_labels = std::move(labels); }

    const ThirdPartyDevices::DeviceConfig& getConfig() const { return m_config; }
    ThirdPartyDevices::DeviceConfig& getConfig() { return m_config; }

    // Key framed by tag 753, uint32 assigned id, the labels as a map of uint32
    // to string, the configuration framed by tag 754.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    ThirdPartyDeviceKey m_key;
    std::uint32_t m_assignedId = 0xFFFFFFFFu;
    std::map<std::uint32_t, QString> m_labels;
    ThirdPartyDevices::DeviceConfig m_config;
};
