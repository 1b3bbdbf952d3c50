#pragma once

// The tables the system consults for an 8-bit controller or device model id:
// names per brand, short codes, brand and manufacturer names, firmware bundles,
// screens, capability counts, model classes and the firmware each remote
// device model must run. Pure lookups on constant tables, safe from any
// thread. The names, screens and remote-device counts the project model needs
// live in model/core/hardware.h; these build on them.
//
// Model ids: 0 none, 1 to 10 controllers, 100 the controller itself ("Local"),
// 101 to 119 remote devices, touch panels and expansion units, 255 unknown.
// Brands 0 to 5, 255 for the generic words; any other brand counts as 0.

#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

namespace ControllerModels {

// Major, minor, revision, kind byte.
using FirmwareRecord = std::array<std::uint8_t, 4>;

// The long name unless `shortName` is set or there is none, else the short
// name; empty for an id or brand without a name.
QString modelName(std::uint8_t model, std::uint8_t brand, bool shortName);
QString shortModelName(std::uint8_t model, std::uint8_t brand);
// The long-or-short name, " (", the detail and ")".
QString modelNameWithDetail(const QString& detail, std::uint8_t model, std::uint8_t brand);
// The model of a short code, upper-cased with all white space removed; 0 for none.
std::uint8_t modelFromShortCode(const QString& text);

// "Lumeri", "Velnic", "Brisad", "Halvenor", "Trelmor", "Corvane"; "Unknown" for 255.
QString brandName(std::uint8_t brand);
// The brand of a brand name; 0 for anything else.
std::uint8_t brandFromName(const QString& name);
// The maker's name: `form` 0 full, 1 short; "Unknown Manufacturer" above 5.
QString manufacturerName(std::uint8_t brand, int form);
// The brand of a full manufacturer name (case-sensitive); 0 for anything else.
std::uint8_t brandFromManufacturer(const QString& name);
// The lower-case edition key of a brand; a brand above 5 counts as 0.
QString editionKey(std::uint8_t brand);

// The firmware bundle of a model and hardware generation; empty when none.
QString firmwareBundleName(std::uint8_t model, int hardwareGeneration);

// The screen of a model, (-1, -1) for none.
QSize screenSize(std::uint8_t model);
// 116, 117 or 118 for their screen sizes, the sides in either order; else 0.
std::uint8_t modelFromScreenSize(int width, int height);
// 480 x 272: the names of models 3 and 116 joined by a slash; 800 x 480 and
// 1024 x 768: the names of 117 and 118; otherwise empty.
QString modelNameForScreenSize(int width, int height, std::uint8_t brand);

int inputCount(std::uint8_t model);
int outputCount(std::uint8_t model);
// DMX ports of a remote device (bounds the ports of Ethernet-DMX node outputs).
int devicePortCount(std::uint8_t model);
int daliInterfaceCount(std::uint8_t model);
int controllerPortCount(std::uint8_t model);
// Buttons or inputs of a panel.
int panelInputCount(std::uint8_t model);

bool isController(std::uint8_t model);
bool isControllerExceptModel7(std::uint8_t model);
bool isModel7Or10(std::uint8_t model);
bool isTouchPanelStation(std::uint8_t model);
bool isRemoteDevice(std::uint8_t model);
bool isRemoteDeviceExceptTouch(std::uint8_t model);
bool isModel111To115(std::uint8_t model);
// Firmware uploads to the model end with the file's MD5 digest.
bool usesTransferDigest(std::uint8_t model);
// Uploads to the model keep a small window of unacknowledged bytes.
bool usesSmallTransferWindow(std::uint8_t model);
bool isControllerOrDeviceExceptApp(std::uint8_t model);

// Model 2 with a value above 3, model 4 above 1, model 5 with 2 or 4.
bool modelValueTest(std::uint8_t model, int value);

// The firmware a remote-device model must run, packed as major + minor * 256
// + revision * 65536; 0 for a model without one.
std::uint32_t expectedFirmware(std::uint8_t model);
// True when the model expects nothing, or major, minor and revision equal the
// expected ones and the kind byte is 0.
bool firmwareMatches(std::uint8_t model, const FirmwareRecord& version);

// The expected firmware of each device family.
constexpr FirmwareRecord firmwareQvn() { return {2, 8, 0, 0}; }
constexpr FirmwareRecord firmwareZwf() { return {2, 8, 0, 0}; }
constexpr FirmwareRecord firmwareQvnM() { return {2, 15, 2, 0}; }
constexpr FirmwareRecord firmwareZwj() { return {2, 8, 0, 0}; }
constexpr FirmwareRecord firmwareUvr() { return {2, 15, 2, 0}; }
constexpr FirmwareRecord firmwareJdz() { return {2, 15, 1, 0}; }
constexpr FirmwareRecord firmwareQvnW4() { return {2, 15, 1, 0}; }
constexpr FirmwareRecord firmwareQvnM4() { return {2, 16, 0, 0}; }
constexpr FirmwareRecord firmwareGjf() { return {2, 16, 2, 0}; }
constexpr FirmwareRecord firmwareQvn84() { return {2, 16, 0, 0}; }

// Two 3-byte GPIO input-port settings are equal in all three bytes.
bool gpioInputSettingEquals(const std::array<std::uint8_t, 3>& a, const std::array<std::uint8_t, 3>& b);

} // namespace ControllerModels
