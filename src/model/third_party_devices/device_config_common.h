#pragma once

// The part every kind of configuration of another maker's device has.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace ThirdPartyDevices {

// A model number of the model table; 0xFFFF for none.
using HardwareType = std::uint16_t;
constexpr HardwareType NoHardwareType = 0xFFFF;

// Whether the configuration changed since it was last cleared, and the
// device's name. Stream form: bool modified, string name; the owner frames it
// with tag 757.
class DeviceConfigCommon
{
public:
    ARCHIVE_RECORD_CODE(DeviceConfigCommon, 757)

    bool isModified() const { return modified; }
    void clearModified() { modified = false; }
    const QString& getName() const { return name; }
    // Stored as given.
    void setName(const QString& text) { name = text; }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DeviceConfigCommon&) const = default;

    bool modified = false;
    QString name;
};

} // namespace ThirdPartyDevices
