#pragma once

// Remote devices: units of the own hardware family that work beside a controller.

#include "archive/object_base.h"
#include "archive/record_code.h"

#include <cstdint>

// A remote-device key: hardware type and device number; an unset device is type 255, number 0.
class RDKey
{
public:
    ARCHIVE_RECORD_CODE(RDKey, 162)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}

    std::uint8_t hardwareType = 255;
    std::uint8_t deviceNumber = 0;
};

// A remote device, object array 20.
class RemoteDevice : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(166)
    static constexpr Archive::ArrayId _getArrayId() { return 20; }

    // The hardware type (101 to 119, 255 none) and the device number.
    std::uint8_t getHardwareType() const { return m_key.hardwareType; }
    std::uint8_t getDeviceNumber() const { return m_key.deviceNumber; }
    void setKey(std::uint8_t hardwareType, std::uint8_t deviceNumber)
    {
        m_key.hardwareType = hardwareType;
        m_key.deviceNumber = deviceNumber;
    }

    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<RemoteDevice>(*this);
    }

private:
    RDKey m_key;
};
