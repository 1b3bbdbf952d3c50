#pragma once

// TRIGGER (type 38): a trigger fired on a controller, with the script
// variables it captured; text variables carry an offset and a length into
// the text bytes appended after the variable list.

#include "model/core/script_variant.h"

#include <QUuid>

#include <cstdint>
#include <vector>

class NetMessage;
class NetMessageView;

struct TriggerMessage
{
    static constexpr std::size_t MaxVariables = 64;

    std::uint16_t word5 = 0;
    QUuid project;
    std::uint32_t objectNumber = 0;
    std::int32_t value = -1;
    bool flag = false; // bit 31 of the count word
    std::vector<ScriptApi::Variant> variables;
};

// At most 64 variables; each text is appended while it fits in 1056 bytes (a
// text that does not fit is cut, possibly to nothing; its variable records
// the offset and the length written).
void buildTrigger(NetMessage& message, const TriggerMessage& trigger);
// False for another type, a short message, a count above 64 (logged, the
// variables left as they were) or a text outside the message.
bool readTrigger(const NetMessageView& message, TriggerMessage& trigger);
// The 32-bit value at 32; -1 for another type.
std::int32_t readTriggerValue(const NetMessageView& message);
