#pragma once

// What the project model needs of the controller model tables: the inputs,
// outputs, DALI buses and screen of each remote-device hardware type.

#include <QSize>

#include <cstdint>

namespace Hardware {

// 101: 8, 102: 4, 108: 8, 119: 8; 0 for every other type.
int getInputCount(std::uint8_t hardwareType);
// 102: 4, 103: 8, 119: 4; 0 for every other type.
int getOutputCount(std::uint8_t hardwareType);
// 106: 1, 115: 4; 0 for every other type.
int getRemoteDeviceDaliPortCount(std::uint8_t hardwareType);
// 116: 480 x 272, 117: 800 x 480, 118: 1024 x 768; (-1, -1) for every other type.
QSize getTouchDeviceResolution(std::uint8_t hardwareType);

} // namespace Hardware
