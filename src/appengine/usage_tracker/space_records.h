#pragma once

// Spaces, scenes, stations and tags: their numbers, what each space holds,
// the space of each fixture, the scenes and schedule events of each tag and
// the days-of-week tag of each weekday.

#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/user_number_index.h"
#include "appengine/usage_tracker/usage_record.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace UsageRecords {

struct FixtureSpaceEntry
{
    std::uint32_t fixtureId = NoId;
    std::uint32_t spaceId = NoId;
    std::uint32_t instanceCount = 0;
    bool operator==(const FixtureSpaceEntry&) const = default;
};

// The space of each fixture: one entry per fixture, sorted by fixture id (a
// sorted vector, so the copy every edit of the record makes stays cheap with
// thousands of fixtures). The space of a fixture's first recorded instance is
// kept while further instances are counted.
class FixtureSpaceIndex
{
public:
    // A fixture with an entry counts one more instance, else it enters with 1.
    void addInstance(std::uint32_t fixtureId, std::uint32_t spaceId);
    // One instance less; the entry goes when its count was below 2.
    void removeInstance(std::uint32_t fixtureId);
    // -1 when the fixture has no entry.
    std::uint32_t spaceOf(std::uint32_t fixtureId) const;
    // Sets the bit of every fixture whose entry names the space.
    void addFixturesOfSpace(std::uint32_t spaceId, IdBits& fixtures) const;

    const std::vector<FixtureSpaceEntry>& entries() const { return m_entries; }
    bool operator==(const FixtureSpaceIndex&) const = default;

private:
    std::vector<FixtureSpaceEntry> m_entries;
};

class SpaceUsage : public UsageRecord<SpaceUsage, 29>
{
public:
    bool operator==(const SpaceUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    std::map<std::uint32_t, std::uint32_t> layoutOfSpace;
    // Space -> member array (45 sub-spaces, 4 instances, 48 scenes, 50 stations) -> ids.
    std::map<std::uint32_t, std::map<std::uint32_t, IdBits>> spaceContents;
    FixtureSpaceIndex fixtureSpaces;
};

class SceneUsage : public UsageRecord<SceneUsage, 31>
{
public:
    bool operator==(const SceneUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    UserNumberIndex numberIndex;
    std::map<std::uint32_t, IdBits> eventsUsingScene;
};

class StationUsage : public UsageRecord<StationUsage, 32>
{
public:
    bool operator==(const StationUsage&) const = default;

    FreeUserNumbers userNumbers{StationPoolCapacity};
    UserNumberIndex numberIndex;
    std::uint64_t touchStationCount = 0;
};

class TagUsage : public UsageRecord<TagUsage, 30>
{
public:
    bool operator==(const TagUsage&) const = default;

    FreeUserNumbers userNumbers{100000}; // tag sets
    // Tag set -> the numbers of its tags.
    ScopedNumberPools tagNumbers;
    std::map<std::uint8_t, std::uint64_t> tagSetTypeCounts;
    std::map<std::uint32_t, std::uint32_t> tagSetOfTag;
    std::map<std::uint32_t, std::map<std::uint32_t, IdBits>> objectsUsingTag;
    std::map<std::uint32_t, IdBits> stationsWithSkinTag;
    std::array<std::int32_t, 7> daysOfWeekTags{-1, -1, -1, -1, -1, -1, -1};
    std::map<std::uint32_t, IdBits> eventsForTagLookup;

    // Makes the keys every recorded tag has.
    void recordTag(std::uint32_t tagId, std::uint32_t tagSetId);
    // The weekdays (bit n = weekday index n) a days-of-week tag selects, for
    // the tag recorded last.
    void setDaysOfWeekTag(std::uint32_t tagId, std::uint32_t weekdayMask);
    // Clears the tag's weekdays and gives each the remaining tag that selects
    // it (the highest-numbered id, as a recount in id order would), so another
    // tag that still selects a weekday keeps it.
    void removeDaysOfWeekTag(std::uint32_t tagId, const std::map<std::uint32_t, std::uint32_t>& remainingMasks);
};

} // namespace UsageRecords
