#pragma once

// Conversions of the scheduling model of older projects: the dates of
// astronomical event ends, tag sets brought up to the current rules (and the
// retired hardware-input sets removed from every project), default tags taken
// out of scenes, the option flags of timeline scenes and the preset numbers
// of static scenes.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

#include <cstdint>

namespace LegacyUpgrade {

// Up to 367: an event whose end is astronomical without a date gets the date
// its end falls on after its start, at the project's location.
void fixupEventEndDates(ArchiveVersion version, Archive::DatabaseId databaseId);

// Throws archive error 16 for array 46 when more tag sets are loaded than the
// array can hold: nothing may be converted on top of such a project.
void requireTagSetCapacity(std::uint32_t objectCount, std::uint32_t capacity, Archive::DatabaseId databaseId);

// Every version: hardware-input sets go with their tags, out of scenes and
// stations; clock-driven sets get their events rebuilt. Up to 357 occupancy
// and emergency sets leave the calendar; up to 382 an opening-times set's
// plain tag becomes an "Open" tag switched by the set's opening periods.
void fixupTagSets(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 400: the default tags of emergency and rotary-dial sets leave every scene.
void removeDefaultTagsFromScenes(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 504: the timeline of every timeline scene gets option bit 5 and loses bit 1.
void fixupTimelineSceneFlags(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 709: every static scene without a preset number gets the next one, by scene id.
void numberStaticScenePresets(ArchiveVersion version, Archive::DatabaseId databaseId);

} // namespace LegacyUpgrade
