#pragma once

// Conversions of fixture groups from older projects: the members a user group
// loses (whole fixtures that are gone or now addressed as fixture elements)
// and the pixel matrix and sampler a space group needs.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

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

// Up to 730: user groups whose members (whole fixtures and fixture elements)
// all stand in one space become the space group of that space with a new
// sampler up to 695, and other user groups (empty, several spaces, or a
// member without a space) go; space groups without a pixel matrix get one;
// up to 272 default groups take the converted key of their fixture model;
// up to 621 user groups lose their stale fixture members.
void fixupGroups(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 306: group 0 no longer lists group 3 when that group is gone.
void removeMissingGroupThree(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 149: every fixture-element member of a group (kind 7) carries its
// fixture's element byte, 255 when the fixture is gone; the key keeps its
// position.
void rekeyElementMembers(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
