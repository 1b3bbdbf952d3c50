#pragma once

// The project-wide identity of an IO-module trigger, condition or action type:
// the object class and the type number within it. Stream form: uint32 array
// id, uint16 type number; the owner frames it with tag 331.

#include "archive/record_code.h"
#include "model/interfaces/io_m_configuration.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"

#include <compare>
#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IoMTypeKey
{
public:
    ARCHIVE_RECORD_CODE(IoMTypeKey, 331)

    // The object classes of the templates.
    static constexpr std::uint32_t TriggerArray = 16;
    static constexpr std::uint32_t ConditionArray = 17;
    static constexpr std::uint32_t ActionArray = 18;
    static constexpr std::uint16_t NoTypeNumber = 0xFFFF;

    IoMTypeKey() = default;
    IoMTypeKey(std::uint32_t arrayId, std::uint16_t typeNumber) : arrayId(arrayId), typeNumber(typeNumber) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // By array id, then type number.
    auto operator<=>(const IoMTypeKey&) const = default;

    std::uint32_t arrayId = 0xFFFFFFFFu;
    std::uint16_t typeNumber = NoTypeNumber;
};
