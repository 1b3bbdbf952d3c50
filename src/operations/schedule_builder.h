#pragma once

// The schedule builder: turns the tags of clock-driven tag sets (day/night,
// 24-hour rhythm, type of day, opening times, season) into the scheduled
// events (object array 52) that activate them. It makes the events that are
// missing, links each tag to its event, brings the times, dates and rules of
// existing events up to date, and records in the usage tracker which events
// use which tags. It also gives the order in which the tags of a 24-hour
// rhythm and of a season set follow each other.
//
// A builder lives for one edit: everything happens inside the caller's open
// edit transaction (it opens none) and reads tags and tag sets as that
// transaction sees them. Capacity of the schedule array is the caller's
// concern; an archive error passes to the caller, which rolls back. Tags of
// another class, or missing, are skipped. An event a tag links to that no
// longer exists is replaced by a new one (opening periods skip theirs).

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <QDate>

#include <cstdint>
#include <map>
#include <vector>

class AutoScheduledObject;
class TagSet;

namespace Vesko {
class SchedulingEvent;
} // namespace Vesko

namespace VeskoOperations {

// Where a tag of a 24-hour rhythm stands in the day: a clock time in seconds
// since midnight and a rank. At one time the higher rank comes first, so the
// morning sun events (ranks 3, 2, 1) come before clock-time tags (rank 0) and
// the evening ones (-1, -2, -3) after them.
struct TimeId
{
    std::int32_t seconds = 0;
    std::int8_t rank = 0;

    bool operator<(const TimeId& other) const
    {
        return seconds != other.seconds ? seconds < other.seconds : rank > other.rank;
    }
    bool operator==(const TimeId&) const = default;
};

class ScheduleBuilder
{
public:
    // The capacity of the schedule array: the size of the created-event set.
    static constexpr std::size_t EventCapacity = 1000;
    // Every generated event starts on this date (or the first matching date after it).
    static QDate firstDate() { return QDate(2000, 1, 1); }

    // Database 0 is the current project; only there is the usage tracker told.
    explicit ScheduleBuilder(Archive::DatabaseId databaseId = 0);

    // Builds the events of the tag set by its type; a missing set or a type
    // without events changes nothing.
    void addTagSet(std::uint32_t tagSetId);

    void buildDayNight(std::uint32_t tagSetId);
    void buildTwentyFourHourRhythm(std::uint32_t tagSetId);
    void buildTypeOfDay(std::uint32_t tagSetId);
    void buildOpeningTimes(std::uint32_t tagSetId);
    void buildSeason(std::uint32_t tagSetId);

    // The tags in the order of a 24-hour rhythm; tags that are not
    // astronomical-or-clock-time tags are left out.
    std::multimap<TimeId, std::uint32_t> orderAstroOrActualTimeTags(const std::vector<std::uint32_t>& tagIds) const;
    // The tags by their date in the year 2000; tags without a valid date are left out.
    std::multimap<QDate, std::uint32_t> orderAnnualEventTags(const std::vector<std::uint32_t>& tagIds) const;
    // The tag after the given one in that order, wrapping; -1 when the tag is
    // not among the set's ordered tags.
    std::uint32_t findNextAstroOrActualTag(const TagSet& tagSet, std::uint32_t tagId) const;
    std::uint32_t findNextAnnualEventTag(const TagSet& tagSet, std::uint32_t tagId) const;

    // The events this builder created, by id.
    const Pellin::Bitvector& getCreatedEvents() const { return m_createdEvents; }
    Archive::DatabaseId getDatabaseId() const { return m_databaseId; }

private:
    // The tag's event for writing: the one it links to, or a new one linked
    // to it when it has none or its event is gone. `created` tells which.
    Archive::ObjectPtr<Vesko::SchedulingEvent> eventOf(std::uint32_t tagId, const AutoScheduledObject& tag,
                                                       bool& created);
    // A new event activating the tag, marked as created, its use recorded.
    Archive::ObjectPtr<Vesko::SchedulingEvent> newEvent(std::uint32_t tagId);
    void recordTagUse(std::uint32_t tagId, std::uint32_t eventId);

    Archive::DatabaseId m_databaseId;
    Pellin::Bitvector m_createdEvents;
};

} // namespace VeskoOperations
