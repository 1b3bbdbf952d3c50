#pragma once

// How group operations reach the groups and fixtures they name. Every
// operation that follows nested groups takes its context from the caller:
// `DatabaseGroupContext` (model/programming) reads one database as the calling
// thread sees it, so threads reading different databases never share one.

#include "archive/object_base.h"

#include <cstdint>
#include <memory>
#include <vector>

class Group;

class GroupContext
{
public:
    virtual ~GroupContext() = default;

    // The group with that id, or null.
    virtual std::shared_ptr<const Group> findGroup(Archive::ObjectId groupId) const = 0;
    // The element ids of a fixture in model pixel order; empty when there is no such fixture.
    virtual std::vector<std::uint32_t> getFixtureElementIds(Archive::ObjectId fixtureId) const = 0;
    // The pixel matrix of a space (its matrix and sampler share one id); -1
    // when there is no such space or it has none.
    virtual std::int32_t getSpacePixelMatrixId(Archive::ObjectId /*spaceId*/) const { return -1; }
};
