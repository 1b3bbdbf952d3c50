#pragma once

// The QML interface versions a touch runtime offers themes: a major version
// and the highest minor version of it. A project record always asks for 1.1.

#include <cstdint>
#include <map>

namespace Touch {

struct InterfaceVersion
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
};

using InterfaceVersionSet = std::map<std::uint16_t, std::uint16_t>;

// 1.0 and 1.1; a major 0 is never stored and a known major keeps its higher
// minor. True when the set is not empty afterwards.
bool registerInterfaceVersions(InterfaceVersionSet& versions);
void addInterfaceVersion(InterfaceVersionSet& versions, InterfaceVersion version);
bool supportsVersion(const InterfaceVersionSet& versions, InterfaceVersion version);
// The version a project record's theme is written against.
InterfaceVersion projectDataVersion();

} // namespace Touch
