#pragma once

// Which calendar dates a schedule view or a calendar page shows: one unbroken
// run of days from a first to a last date, each at its day offset from the
// first. Views own one mapper and ask it to move when the user navigates; the
// header builders read it. Mappers are plain values and emit nothing.

#include <QDate>

#include <optional>

class QDateTime;

namespace Scheduling {

class DateMapper
{
public:
    virtual ~DateMapper() = default;

    virtual QDate firstDate() const = 0;
    virtual QDate lastDate() const = 0;
    // The shown date after d; invalid after the last, the first for a date
    // before the range (an invalid date included). Walk: firstDate, then
    // nextDate until it is invalid.
    virtual QDate nextDate(const QDate& d) const;
    virtual int dayCount() const = 0;
    virtual bool contains(const QDate& d) const = 0;
    // Moves the range so that it holds d; whether the range changed.
    virtual bool setDate(const QDate& d) = 0;
    // A main date belongs to what the range is about (the month of a month
    // page), not only to the days shown around it.
    virtual bool isMainDate(const QDate& d) const = 0;
    virtual bool setMainDate(const QDate& d) = 0;
    // Days from the first date to d, not clamped to the range; empty for an
    // invalid d.
    virtual std::optional<int> indexOf(const QDate& d) const;
};

// A mapper whose every shown date is a main date.
class CompleteDateMapper : public DateMapper
{
public:
    bool isMainDate(const QDate& d) const override { return contains(d); }
    bool setMainDate(const QDate& d) override { return setDate(d); }
};

// Whether the date-time falls on a shown date; a time of exactly midnight
// also belongs to the day before, so a range ending at 00:00 stays shown.
bool containsDateTime(const DateMapper& mapper, const QDateTime& dateTime);

} // namespace Scheduling
