#pragma once

// What an IO-module trigger, condition or action stores: its type number (the
// class is the holder's), the instance it is bound to and its property values.

#include "model/interfaces/io_m_property_values.h"
#include "model/interfaces/io_m_type_key.h"
#include "model/interfaces/io_module.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMTcaBinding
{
public:
    static constexpr std::uint32_t NoInstance = 0xFFFFFFFFu;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMTcaBinding&) const = default;

    std::uint16_t typeNumber = IoMTypeKey::NoTypeNumber;
    std::uint32_t instanceId = NoInstance;
    IoMPropertyValues propertyValues;
};
