/*
 * Maintains the map of highest minors per major and answers support queries from it.
 */
#include "touch/interface_version.h"

namespace Touch {

bool addSupportedInterfaceVersion(InterfaceVersionSet& versions, InterfaceVersion version)
{
    if (!version.isValid())
        return false;
    // emplace leaves an existing entry alone and returns it. With 1.0 stored, adding 1.1 finds
    // minor 0 and raises it to 1 below.
    const auto [entry, added] = versions.emplace(version.major, version.minor);
    if (added)
        return true;
    if (entry->second >= version.minor)
        return false;
    entry->second = version.minor;
    return true;
}

bool supportedInterfaceVersions(InterfaceVersionSet& versions)
{
    addSupportedInterfaceVersion(versions, {1, 0});
    addSupportedInterfaceVersion(versions, {1, 1});
    return !versions.empty();
}

bool isInterfaceVersionSupported(const InterfaceVersionSet& versions, InterfaceVersion version)
{
    const auto found = versions.find(version.major);
    // With 1.1 stored, 1.0 and 1.1 are supported, while 1.2 and 2.0 are not.
    return found != versions.end() && found->second >= version.minor;
}

InterfaceVersion projectDataInterfaceVersion(const ProjectData&)
{
    return {1, 1};
}

} // namespace Touch
