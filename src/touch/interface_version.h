#pragma once

// The QML interface versions a touch runtime offers themes. The supported
// set keeps one version per major: the highest minor added. Project records
// built by this program are written against 1.1.

#include <cstdint>
#include <map>

namespace Touch {

struct ProjectData;

struct InterfaceVersion
{
    bool isValid() const { return major != 0; }

    std::uint16_t major = 0;
    std::uint8_t minor = 0;
};

// Major to its highest supported minor.
using InterfaceVersionSet = std::map<std::uint16_t, std::uint8_t>;

// False for an invalid version and for one whose minor is not above the one
// stored for its major; true when it was added or raised the stored minor.
bool addSupportedInterfaceVersion(InterfaceVersionSet& versions, InterfaceVersion version);
// Adds 1.0, then 1.1; true when the set is not empty afterwards.
bool supportedInterfaceVersions(InterfaceVersionSet& versions);
// The set holds the major with at least the requested minor.
bool isInterfaceVersionSupported(const InterfaceVersionSet& versions, InterfaceVersion version);
InterfaceVersion projectDataInterfaceVersion(const ProjectData& data);

} // namespace Touch
