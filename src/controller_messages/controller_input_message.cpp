/*
 * Writes an input change as three bytes at offsets 12 to 14 and turns them back into a record,
 * refusing combinations the protocol does not define.
 */
#include "controller_messages/controller_input_message.h"

#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"

void buildControllerInput(NetMessage& message, const ControllerInputMessage& input)
{
    NetMessageWriter writer(message, MessageType::CONTROLLER_INPUT);
    writer.u8(input.input);
    writer.u8(input.digital ? 1 : 0);
    // Sent unchecked: a digital input with state 2 can be built, but the reader refuses it.
    writer.u8(input.state);
    writer.finish();
}

std::optional<ControllerInputMessage> readControllerInput(const NetMessageView& message)
{
    if (!message.is(MessageType::CONTROLLER_INPUT) || !message.has(12, 3))
        return std::nullopt;
    const std::uint8_t kind = message.u8(13);
    const std::uint8_t state = message.u8(14);
    if (kind > 1 || (kind == 1 && state > 1))
        return std::nullopt;
    return ControllerInputMessage{message.u8(12), kind == 1, state};
}
