#pragma once

// What the project model needs of the controller model tables: the inputs,
// outputs, DALI buses and screen of each remote-device hardware type, and the
// display names of controller model types and device hardware types.
//
// A hardware type is the one-byte code of one of the maker's devices:
// controller model types 1 to 10, remote-device hardware types 101 to 119,
// 255 none. Names depend on the brand of the running edition: brands 0 to 5,
// 255 for the generic words; any other brand counts as brand 0.

#include <QSize>
#include <QString>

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

// The model types of controllers: 1 to 10.
bool isControllerType(std::uint8_t hardwareType);
// The touch screen of a model: 3 and 116 480 x 272, 117 800 x 480, 118 1024 x 768;
// (-1, -1) for every other type (no screen).
QSize touchScreenSize(std::uint8_t hardwareType);
// The touch-panel hardware type of a screen size, the sides in either order:
// 480 x 272 gives 116, 800 x 480 gives 117, 1024 x 768 gives 118, any other size 0.
std::uint8_t touchPanelTypeOfSize(int width, int height);

// The display name of a type for a brand: the long name unless `shortName` is
// set or the type has none, else the short name; empty for a type the brand
// does not name. Brand 255 gives "Controller" for types 0 to 10 and "Device"
// for 100 to 119.
QString hardwareTypeName(std::uint8_t hardwareType, std::uint8_t brand = 0, bool shortName = false);
// The type's name, a space and the serial number in parentheses.
QString deviceNameWithSerial(std::uint8_t hardwareType, const QString& serialNumber, std::uint8_t brand = 0);
// The maker's name for a brand, the full form for `form` 0 and the short form
// otherwise; "Unknown Manufacturer" for a brand above 5.
QString hardwareManufacturerName(std::uint8_t brand, int form = 0);

} // namespace Hardware
