/*
 * Keeps the fixture-to-space index and the tag tables of the usage records up to date. The index
 * methods find their entry by binary search on the fixture id, so the vector must stay sorted with
 * one entry per fixture. The tag methods prepare a tag's keys and decide which tag holds each
 * weekday.
 */
#include "appengine/usage_tracker/space_records.h"

#include <algorithm>

namespace UsageRecords {

namespace {

bool lessByFixture(const FixtureSpaceEntry& entry, std::uint32_t fixtureId)
{
    return entry.fixtureId < fixtureId;
}

} // namespace

void FixtureSpaceIndex::addInstance(std::uint32_t fixtureId, std::uint32_t spaceId)
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), fixtureId, lessByFixture);
    // A known fixture only gains a count and spaceId is ignored: adding fixture 7 in space 3, then
    // in space 5, leaves {7, 3, 2}. Inserting at the lower bound keeps the order.
    if (it != m_entries.end() && it->fixtureId == fixtureId)
        ++it->instanceCount;
    else
        m_entries.insert(it, FixtureSpaceEntry{fixtureId, spaceId, 1});
}

void FixtureSpaceIndex::removeInstance(std::uint32_t fixtureId)
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), fixtureId, lessByFixture);
    if (it == m_entries.end() || it->fixtureId != fixtureId)
        return;
    // Testing below 2 also erases an entry with count 0, which a decrement would wrap to
    // 4294967295.
    if (it->instanceCount < 2)
        m_entries.erase(it);
    else
        --it->instanceCount;
}

std::uint32_t FixtureSpaceIndex::spaceOf(std::uint32_t fixtureId) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), fixtureId, lessByFixture);
    return it != m_entries.end() && it->fixtureId == fixtureId ? it->spaceId : NoId;
}

void FixtureSpaceIndex::addFixturesOfSpace(std::uint32_t spaceId, IdBits& fixtures) const
{
    for (const FixtureSpaceEntry& entry : m_entries) {
        if (entry.spaceId == spaceId)
            Pellin::safeBitvectorSet(fixtures, entry.fixtureId, false);
    }
}

void TagUsage::recordTag(std::uint32_t tagId, std::uint32_t tagSetId)
{
    tagSetOfTag[tagId] = tagSetId;
    // try_emplace leaves existing sets alone, so recording a tag again changes its tag set but
    // keeps its users.
    objectsUsingTag.try_emplace(tagId);
    stationsWithSkinTag.try_emplace(tagId);
    eventsForTagLookup.try_emplace(tagId);
}

void TagUsage::setDaysOfWeekTag(std::uint32_t tagId, std::uint32_t weekdayMask)
{
    for (std::size_t day = 0; day < daysOfWeekTags.size(); ++day) {
        // Mask 5 (binary 101) gives the tag days 0 and 2; the other days keep their entries.
        if ((weekdayMask >> day) & 1u)
            daysOfWeekTags[day] = static_cast<std::int32_t>(tagId);
    }
}

void TagUsage::removeDaysOfWeekTag(std::uint32_t tagId, const std::map<std::uint32_t, std::uint32_t>& remainingMasks)
{
    for (std::size_t day = 0; day < daysOfWeekTags.size(); ++day) {
        if (daysOfWeekTags[day] != static_cast<std::int32_t>(tagId))
            continue;
        daysOfWeekTags[day] = -1;
        // The map runs in ascending id order and later matches overwrite earlier ones: if tags 2
        // and 9 both select the day, 9 gets it. With no match the day stays -1.
        for (const auto& [other, mask] : remainingMasks) {
            if (other != tagId && ((mask >> day) & 1u))
                daysOfWeekTags[day] = static_cast<std::int32_t>(other);
        }
    }
}

} // namespace UsageRecords
