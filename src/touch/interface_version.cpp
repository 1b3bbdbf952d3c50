#include "touch/interface_version.h"

namespace Touch {

void addInterfaceVersion(InterfaceVersionSet& versions, InterfaceVersion version)
{
    if (version.major == 0)
        return;
    const auto [entry, added] = versions.emplace(version.major, version.minor);
    if (!added && entry->second < version.minor)
        entry->second = version.minor;
}

bool registerInterfaceVersions(InterfaceVersionSet& versions)
{
    addInterfaceVersion(versions, {1, 0});
    addInterfaceVersion(versions, {1, 1});
    return !versions.empty();
}

bool supportsVersion(const InterfaceVersionSet& versions, InterfaceVersion version)
{
    const auto found = versions.find(version.major);
    return found != versions.end() && found->second >= version.minor;
}

InterfaceVersion projectDataVersion()
{
    return {1, 1};
}

} // namespace Touch
