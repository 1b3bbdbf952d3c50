#pragma once

// Single occurrences of scheduled events (array 52), edited inside the
// caller's edit transaction (current project): moving the first or one
// occurrence of a series, taking an occurrence out of its series into a
// one-off event of its own, and copying an occurrence. A missing event
// changes nothing.

#include <QDate>
#include <QDateTime>

#include <cstdint>

class AstronomicalEventCalculator;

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
