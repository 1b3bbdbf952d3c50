#pragma once

// The configuration a device of another maker carries: a tagged union of
// nothing (alternative 0) or an Advatek configuration (alternative 1).

#include "model/third_party_devices/advatek/device_config.h"

#include <variant>

namespace ThirdPartyDevices {

class DeviceConfig
{
public:
    ARCHIVE_RECORD_CODE(DeviceConfig, 754)

    using Variant = std::variant<std::monostate, Advatek::DeviceConfig>;

    DeviceConfig() = default;
    explicit DeviceConfig(Advatek::DeviceConfig config) : m_config(std::move(config)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_config); }
    // Null when the configuration is not an Advatek one.
    const Advatek::DeviceConfig* getAdvatek() const { return std::get_if<Advatek::DeviceConfig>(&m_config); }
    Advatek::DeviceConfig* getAdvatek() { return std::get_if<Advatek::DeviceConfig>(&m_config); }
    const Variant& getVariant() const { return m_config; }

    // An empty configuration has a shared empty name, ignores a new name and
    // is never modified.
    const QString& getName() const;
    void setName(const QString& text);
    bool isModified() const;
    void clearModified();
    // Both empty, or both Advatek configurations of the same model; the other
    // fields are not compared.
    bool sameDevice(const DeviceConfig& other) const;

    // Stream form: uint8 alternative; for an Advatek configuration its fields
    // framed by tag 755, then the common part framed by tag 757. Archives up
    // to version 769 stored the name first and no common part. Any other
    // alternative fails the load with "Unhandled ThirdPartyDevices::DeviceConfig
    // stream in variant index".
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DeviceConfig&) const = default;

private:
    Variant m_config;
};

} // namespace ThirdPartyDevices
