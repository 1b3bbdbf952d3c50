#pragma once

// What the page that edits a fixture's RDM UIDs does for `FixtureRdmUidsModel`:
// it adds and removes the UIDs of the fixture in the project.

#include <cstdint>

namespace Rdm {
class DeviceId;
} // namespace Rdm

class FixtureRdmUidsEditIterface
{
public:
    virtual ~FixtureRdmUidsEditIterface() = default;
    virtual void addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) = 0;
    virtual void removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) = 0;
};
