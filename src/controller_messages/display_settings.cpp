#include "controller_messages/display_settings.h"

#include "controller_messages/net_message.h"

void buildDisplaySettings(NetMessage& message, std::uint8_t model, const DisplaySettings& settings)
{
    NetMessageWriter writer(message, MessageType::DISPLAY_SETTINGS);
    writer.u8(model);
    if (model >= 111 && model <= 113) {
        writer.u8(settings.orientation);
        writer.u8(settings.normalBrightness);
        writer.u8(settings.inactiveBrightness);
        writer.u16(settings.inactiveTimeoutMinutes);
        writer.u16(settings.offTimeoutMinutes);
    }
    writer.finish();
}

bool readDisplaySettings(const NetMessageView& message, DisplaySettings& settings)
{
    if (!message.is(MessageType::DISPLAY_SETTINGS) || !message.has(13, 7))
        return false;
    settings.orientation = message.u8(13);
    settings.normalBrightness = message.u8(14);
    settings.inactiveBrightness = message.u8(15);
    settings.inactiveTimeoutMinutes = message.u16(16);
    settings.offTimeoutMinutes = message.u16(18);
    return true;
}

std::uint8_t readDisplaySettingsModel(const NetMessageView& message)
{
    return message.is(MessageType::DISPLAY_SETTINGS) && message.has(12, 1) ? message.u8(12) : 255;
}

void buildCloudState(NetMessage& message, std::uint8_t state)
{
    NetMessageWriter writer(message, MessageType::CLOUD_STATE);
    writer.u8(state);
    writer.finish();
}

std::uint8_t readCloudState(const NetMessageView& message)
{
    return message.is(MessageType::CLOUD_STATE) ? message.u8(12) : 0;
}
