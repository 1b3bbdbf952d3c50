#pragma once

// The occurrences of an event series over a range of dates: their series
// dates, their number and the last of them. Every occurrence must resolve
// (isExtentValid) with the caller's calculator to count; an invalid bound is
// open, and `to` is exclusive in the expansion.
//
// Weekly and monthly rules expand on their interval grid exactly as matching
// and stepping do; plain yearly rules ignore the interval, as matching does.

#include <QDate>
#include <QList>

class AstronomicalEventCalculator;

namespace Scheduling {

class EventSeries;

// The series dates the rule produces, ascending. maxCount < 0: no limit. A
// Once rule, an invalid rule or end, and a Forever end with neither a limit
// nor `to` give none. Occurrences before `from` are counted (Count ends) but
// not listed; an excluded occurrence uses up a count.
QList<QDate> expandOccurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                   const QDate& from, const QDate& to, int maxCount);

// The expansion plus the start date in front when the rule did not produce it
// (a weekly rule starting on a day without its flag, a Once rule): when it is
// not excluded or includeExcludedStart is set, and both bounds are invalid or
// it lies in [from, to] (`to` inclusive here; a valid from needs a valid to).
QList<QDate> occurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator,
                             const QDate& from, const QDate& to, bool includeExcludedStart);
QList<QDate> allOccurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator);
QList<QDate> firstOccurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator, int n);
QList<QDate> occurrenceDatesUntil(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                  const QDate& to);
QList<QDate> occurrenceDatesBetween(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                    const QDate& from, const QDate& to);

// The number of occurrences, the start date counted once when the rule's
// pattern does not produce it. maxCount -1: no limit.
int countOccurrences(const EventSeries& series, AstronomicalEventCalculator& calculator, const QDate& from,
                     const QDate& to, int maxCount);
int countAllOccurrences(const EventSeries& series, AstronomicalEventCalculator& calculator);
int countFirstOccurrences(const EventSeries& series, AstronomicalEventCalculator& calculator, int maxCount);
int countOccurrencesUntil(const EventSeries& series, AstronomicalEventCalculator& calculator, const QDate& to);
int countOccurrencesBetween(const EventSeries& series, AstronomicalEventCalculator& calculator,
                            const QDate& from, const QDate& to);

// The latest series date in [from, to] that is neither excluded nor changed
// (Count ends: the last listed occurrence), or invalid; `to` must be valid.
QDate lastOccurrenceDate(const EventSeries& series, AstronomicalEventCalculator& calculator, const QDate& from,
                         const QDate& to);
// The same with changed occurrences whose actual date lies in the range; a
// series date.
QDate lastOccurrenceWithChanges(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                const QDate& from, const QDate& to);

} // namespace Scheduling
