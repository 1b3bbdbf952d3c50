#pragma once

// Conversions of fixture groups from older projects: the members a user group
// loses (whole fixtures that are gone or now addressed as fixture elements)
// and the pixel matrix and sampler a space group needs.

#include "archive/object_base.h"

#include <cstdint>

class FixOrGroupKey;
class Group;

namespace LegacyUpgrade {

// Answers true for a member that names a whole fixture (kind 1) which no
// longer exists in the committed project, or which is now addressed as a
// fixture element (its element byte is set); for `Group::removeKeys`.
class StaleFixtureMember
{
public:
    explicit StaleFixtureMember(Archive::DatabaseId databaseId)
        : m_databaseId(databaseId)
    {
    }

    bool operator()(const FixOrGroupKey& key) const;

private:
    Archive::DatabaseId m_databaseId;
};

// Adds a new pixel matrix and a sampler under the same id and links the group
// to them; the link takes effect only on a space group, so the caller makes
// the group one first. Archive errors (the sampler id taken) pass through.
void createSpaceGroupSampler(Archive::DatabaseId databaseId, Group& group);

} // namespace LegacyUpgrade
