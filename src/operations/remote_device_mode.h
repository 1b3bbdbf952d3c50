#pragma once

// The mode byte of a remote device (of the remote I/O units and the audio
// unit), which the universe operations switch too when a device's universe
// goes or comes back.

#include <cstdint>

namespace TarnelOperations {

// The previous mode byte, 1 for a device that does not exist or has none.
std::uint8_t swapRemoteDeviceMode(std::uint32_t deviceId, std::uint8_t value);

} // namespace TarnelOperations
