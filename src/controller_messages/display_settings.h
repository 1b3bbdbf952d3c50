#pragma once

// The display settings of a touch device (models 111 to 113), exchanged with
// DISPLAY_SETTINGS over UDP, and the remote-site state a controller reports
// with CLOUD_STATE.

#include <cstdint>

class NetMessage;
class NetMessageView;

struct DisplaySettings
{
    std::uint8_t orientation = 0; // 0 landscape, 1 portrait, 2 unspecified
    std::uint8_t normalBrightness = 0;
    std::uint8_t inactiveBrightness = 0;
    std::uint16_t inactiveTimeoutMinutes = 0;
    std::uint16_t offTimeoutMinutes = 0;

    bool operator==(const DisplaySettings&) const = default;
};

// The longest either time-out may be: a day.
constexpr std::uint16_t MaxDisplayTimeoutMinutes = 1440;
// An orientation of the touch enumeration (landscape, portrait, unspecified)
// and both time-outs within a day; what a device reports otherwise is never
// sent back to it.
constexpr bool isValidDisplaySettings(const DisplaySettings& settings)
{
    return settings.orientation <= 2 && settings.inactiveTimeoutMinutes <= MaxDisplayTimeoutMinutes
           && settings.offTimeoutMinutes <= MaxDisplayTimeoutMinutes;
}

// 20 bytes for models 111 to 113; 13 bytes (the model alone) for any other.
void buildDisplaySettings(NetMessage& message, std::uint8_t model, const DisplaySettings& settings);
// False (the record untouched) for another type or a message without the settings.
bool readDisplaySettings(const NetMessageView& message, DisplaySettings& settings);
// The model byte of DISPLAY_SETTINGS; 255 for another message.
std::uint8_t readDisplaySettingsModel(const NetMessageView& message);

// CLOUD_STATE (13 bytes).
void buildCloudState(NetMessage& message, std::uint8_t state);
// The state; 0 for another message.
std::uint8_t readCloudState(const NetMessageView& message);
