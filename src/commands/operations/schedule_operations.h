#pragma once

// Single occurrences of scheduled events (array 52), edited inside the
// caller's edit transaction (current project): moving the first or one
// occurrence of a series, moving its start or end edge, deleting the first
// occurrence, taking an occurrence out of its series into a one-off event of
// its own, and copying an occurrence; and the checks the schedule commands
// make before they edit (dates the schedule can hold, occurrence dates). A
// missing event changes nothing.

#include <QDate>
#include <QDateTime>

#include <cstdint>

class AstronomicalEventCalculator;

namespace Scheduling {
class EventSeries;
class RecurrenceRule;
} // namespace Scheduling
namespace Vesko {
class SchedulingEvent;
} // namespace Vesko

namespace VeskoOperations {

// The series' first occurrence starts at the new date and clock time; a
// timed end becomes a duration of the occurrence's length. False when the
// event is missing.
bool moveEventStart(std::uint32_t eventId, const QDateTime& start, AstronomicalEventCalculator& calculator);
// The same for the occurrence of the series date (its change, made first
// from the first occurrence moved to that date).
bool moveEventOccurrence(std::uint32_t eventId, const QDate& date, const QDateTime& start,
                         AstronomicalEventCalculator& calculator);
// The start edge of the occurrence of the date (the series extent of a
// one-off event) moves to the new start; a duration end changes so that the
// end stays where it was.
bool setEventInstanceStart(std::uint32_t eventId, const QDate& date, const QDateTime& start,
                           AstronomicalEventCalculator& calculator);
// The end edge of the occurrence moves to the new end: a date and clock time end.
bool setEventInstanceEnd(std::uint32_t eventId, const QDate& date, const QDateTime& end);
// The series starts at its second occurrence; a counted series counts one
// fewer. False, changing nothing, for a missing event or a series with fewer
// than two occurrences.
bool deleteFirstInstance(std::uint32_t eventId, AstronomicalEventCalculator& calculator);
// Whether the series holds an occurrence of the series date: a changed
// occurrence, or a date the series gives that is not excluded.
bool isEventOccurrence(const Scheduling::EventSeries& series, const QDate& date,
                       AstronomicalEventCalculator& calculator);
// Removes the changed occurrences that the rule would no longer place on
// their series date, judged against the series' present rule: of a rule of
// another type all; of a daily rule those off the new interval's grid from
// the start date; of a weekly rule those on weekdays the new rule drops; of a
// monthly-by-day rule those whose weekday and week it does not name (the
// start date's change stays); of any other rule those after the start date.
void pruneChangesForRule(Scheduling::EventSeries& series, const Scheduling::RecurrenceRule& rule);
// Dates the schedule keeps: 1 January 1900 to 31 December 2100.
bool isScheduleDate(const QDate& date);
// Whether the occurrence of the date can be taken out of its series: the
// event exists and recurs, and the series keeps an occurrence without it.
bool canDetachOccurrence(std::uint32_t eventId, const QDate& date);
// Takes the occurrence of the date out of its series (the first one by moving
// the series on, any other by excluding its date) into a new one-off event;
// that event's id. A missing or one-off event, or a series without a second
// occurrence, gives back the id given and changes nothing.
std::uint32_t detachOccurrence(std::uint32_t eventId, const QDate& date);
// A new one-off event holding the occurrence of the date; -1 when the event is missing.
std::int64_t copyEventOccurrence(std::uint32_t eventId, const QDate& date);
std::uint32_t copyOccurrenceToEvent(const Vesko::SchedulingEvent& series, const QDate& date);

} // namespace VeskoOperations
