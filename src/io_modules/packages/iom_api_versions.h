#pragma once

// The IO-module API versions this system supports, the controller API numbers
// modules may ask for, and the names of the Lua namespaces that expose each.

#include "pellin_core/software_version.h"

#include <QString>

#include <cstdint>
#include <set>

namespace IoM {

// 1.0.0, 2.0.0, 2.1.0, 2.2.0, 2.2.1 and 2.3.0 to 2.8.0, all releases.
const std::set<SoftwareVersion>& supportedApiVersions();
bool isApiVersionSupported(const SoftwareVersion& version);
SoftwareVersion latestApiVersion();
// What a runtime reports while it holds no module: a default-made version,
// older than every supported one.
const SoftwareVersion& noApiVersion();
bool isOlderThanLatestApiVersion(const SoftwareVersion& version);
// 1 to 12.
const std::set<std::uint16_t>& supportedControllerApiVersions();

// Whether a module's API version is at least major.minor for a feature
// gate: a release candidate, beta or debug build of major.minor.0 is older.
bool isApiAtLeast(const SoftwareVersion& version, std::uint8_t major, std::uint8_t minor);
// Throws std::runtime_error "<feature> requires API version <major>.<minor>
// or newer" (a Lua error of the calling script, through the binder) when the
// version is older.
void checkApiAtLeast(const SoftwareVersion& version, std::uint8_t major, std::uint8_t minor, const char* feature);

// "iomodulesV221" for 2.2.1: the three numbers in decimal, no separators.
QString apiNamespaceName(const SoftwareVersion& version);
// "controllerV12" for 12.
QString controllerNamespaceName(std::uint16_t number);

} // namespace IoM
