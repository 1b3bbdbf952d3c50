#include "controller_messages/trigger_message.h"

#include "controller_messages/net_message.h"
#include "pellin_core/diagnostics.h"

#include <cstring>

namespace {

constexpr std::size_t VariablesAt = 40;
constexpr std::size_t VariableSize = 12;

} // namespace

void buildTrigger(NetMessage& message, const TriggerMessage& trigger)
{
    const std::size_t count = std::min(trigger.variables.size(), TriggerMessage::MaxVariables);
    NetMessageWriter writer(message, MessageType::TRIGGER, 0, trigger.word5);
    writer.uuid(trigger.project);
    writer.u32(trigger.objectNumber);
    writer.u32(static_cast<std::uint32_t>(trigger.value));
    writer.u32(static_cast<std::uint32_t>(count) | (trigger.flag ? 0x80000000u : 0u));
    const std::size_t textsAt = VariablesAt + VariableSize * count;
    writer.zeros(VariableSize * count);
    std::size_t textPosition = textsAt;
    for (std::size_t i = 0; i < count; ++i) {
        const ScriptApi::Variant& variable = trigger.variables[i];
        const std::size_t at = VariablesAt + VariableSize * i;
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        switch (variable.kind()) {
        case ScriptApi::Variant::Int: {
            std::int32_t number = 0;
            variable.toInt(number);
            first = static_cast<std::uint32_t>(number);
            second = static_cast<std::uint32_t>(variable.getRange());
            break;
        }
        case ScriptApi::Variant::Real: {
            std::int32_t fixed = 0;
            variable.toReal(fixed);
            first = static_cast<std::uint32_t>(fixed);
            break;
        }
        case ScriptApi::Variant::String: {
            const char* text = nullptr;
            variable.toString(text);
            const std::size_t length = text ? std::strlen(text) : 0;
            const std::size_t written = writer.block(text ? text : "", length);
            first = static_cast<std::uint32_t>(textPosition);
            second = static_cast<std::uint32_t>(written);
            textPosition += written;
            break;
        }
        case ScriptApi::Variant::IpAddress: {
            std::uint32_t address = 0;
            variable.toIpAddress(address);
            first = address;
            break;
        }
        default:
            break;
        }
        writer.u32At(at, static_cast<std::uint32_t>(variable.kind() == ScriptApi::Variant::None ? 0 : variable.kind()));
        writer.u32At(at + 4, first);
        writer.u32At(at + 8, second);
    }
    writer.finish();
}

bool readTrigger(const NetMessageView& message, TriggerMessage& trigger)
{
    if (!message.is(MessageType::TRIGGER) || !message.has(12, 28))
        return false;
    const std::uint32_t countWord = message.u32(36);
    const std::uint32_t count = countWord & 0xFF;
    if (count > TriggerMessage::MaxVariables) {
        _gDebugPrint("Ignoring trigger with invalid variable count 0x%08x\n", count);
        return false;
    }
    if (!message.has(VariablesAt, VariableSize * count))
        return false;
    std::vector<ScriptApi::Variant> variables(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = VariablesAt + VariableSize * i;
        const std::uint32_t kind = message.u32(at);
        const std::uint32_t first = message.u32(at + 4);
        const std::uint32_t second = message.u32(at + 8);
        switch (kind) {
        case ScriptApi::Variant::Int:
            variables[i].setInt(static_cast<std::int32_t>(first), static_cast<std::int32_t>(second));
            break;
        case ScriptApi::Variant::Real:
            variables[i].setReal(static_cast<std::int32_t>(first));
            break;
        case ScriptApi::Variant::String:
            if (second == 0) {
                variables[i].setString("", 0);
            } else if (message.has(first, second)) {
                variables[i].setString(reinterpret_cast<const char*>(message.bytes(first, second)),
                                       static_cast<std::int32_t>(second));
            } else {
                return false; // a text outside the message
            }
            break;
        case ScriptApi::Variant::IpAddress:
            variables[i].setIpAddress(first);
            break;
        default:
            break; // an unknown kind stays empty
        }
    }
    trigger.word5 = message.word5();
    trigger.project = message.uuid(12);
    trigger.objectNumber = message.u32(28);
    trigger.value = static_cast<std::int32_t>(message.u32(32));
    trigger.flag = countWord & 0x80000000u;
    trigger.variables = std::move(variables);
    return true;
}

std::int32_t readTriggerValue(const NetMessageView& message)
{
    if (!message.is(MessageType::TRIGGER) || !message.has(32, 4))
        return -1;
    return static_cast<std::int32_t>(message.u32(32));
}
