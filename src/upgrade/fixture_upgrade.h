#pragma once

// Conversions of fixtures, pixture containers, controller universes and
// scene tags from older projects.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

#include <cstdint>
#include <vector>

class LegacyStreamedData;

namespace LegacyUpgrade {

// Up to 379: fixtures the loader flagged as DALI fixtures take the element
// byte of their model (255 unless it is a DALI model). Up to 737: fixtures
// with an element byte get the DALI settings of that time (fade rate 1).
void fixupFixtures(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy);

// Up to 71: every pixture container gets the capacity of the controller that
// names it (kind 4: 256000, kind 5: 512000, none: 256000) and the entries the
// loader set aside; up to 67 the entries are numbered by index + 1.
void fixupPixtureContainers(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy);

// Adds a universe (kind 32, the given number) owned by the controller.
void addControllerUniverse(Archive::DatabaseId databaseId, std::uint32_t controllerId, std::uint32_t number);

// Drops the tag ids from every scene that holds any of them; scenes holding
// none are not edited.
void removeTagsFromScenes(const std::vector<std::uint32_t>& tagIds, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
