#pragma once

// The IO-module part of a trigger, condition or action: which module type and
// instance it concerns, and the property values the module's template asks for.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Stream form: uint16 type key, uint32 instance, then section 8 of the
// properties (uint32 count, a string key and a variant value per entry).
class IoMTriggerData
{
public:
    static constexpr std::uint16_t NoTypeKey = 0xFFFF;
    static constexpr std::int32_t NoInstance = -1;

    // The properties are replaced.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const IoMTriggerData&) const = default;

    std::uint16_t typeKey = NoTypeKey;
    std::int32_t instance = NoInstance;
    std::map<QString, QVariant> properties;
};
