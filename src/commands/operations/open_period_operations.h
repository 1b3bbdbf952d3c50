#pragma once

// The weekly open periods of an opening-times tag set, edited inside the
// caller's edit transaction (current project). Each period is realised by a
// weekly scheduled event that puts the set's "Open" tag (its second tag) into
// effect; the event id is also the period's identity. After a change the
// schedule builder brings the period's event up to date (and makes the
// events of periods that have none). A set that is not an opening-times set,
// or a period that is not there, changes nothing and answers false: the
// commands that call these refuse such requests first, and a stale id never
// stops the program.

#include <QTime>

#include <cstdint>

class OpenPeriod;

namespace VeskoOperations {

// Appends the period without an event; the caller runs the schedule builder.
bool addOpenPeriod(const OpenPeriod& period, std::uint32_t tagSetId);
// Adds the period and makes its event; the new event's id, -1 when none was made.
std::int64_t addOpenPeriodWithEvent(const OpenPeriod& period, std::uint32_t tagSetId);
// Removes the period, its event and the event's place in the "Open" tag's list.
bool deleteOpenPeriod(std::uint32_t eventId, std::uint32_t tagSetId);
bool setOpenPeriodStart(std::uint32_t eventId, std::uint8_t weekday, const QTime& time, std::uint32_t tagSetId);
bool setOpenPeriodEnd(std::uint32_t eventId, std::uint8_t weekday, const QTime& time, std::uint32_t tagSetId);
// A new start keeping the period's length, across midnights and around the week.
bool moveOpenPeriod(std::uint32_t eventId, std::uint8_t weekday, const QTime& start, std::uint32_t tagSetId);
bool isOpeningTimesSet(std::uint32_t tagSetId);
// Whether the set is an opening-times set holding a period of that event.
bool hasOpenPeriod(std::uint32_t eventId, std::uint32_t tagSetId);

} // namespace VeskoOperations
