#pragma once

// The dates of the week that stands for every week: seven columns from the
// first date on or after 1 January of year 1 that falls on the default
// locale's first day of the week. Any date falls into the column of its
// weekday, so the view never pages to another week.

#include "scheduling/views/date_mapper.h"

class DateAgnosticWeekDateMapper : public Scheduling::CompleteDateMapper
{
public:
    QDate firstDate() const override;
    QDate lastDate() const override;
    // The date of the column after d's; invalid after the last column, so
    // that a walk over the shown dates ends.
    QDate nextDate(const QDate& d) const override;
    int dayCount() const override { return 7; }
    bool contains(const QDate&) const override { return true; }
    bool setDate(const QDate&) override { return true; }
    // The column of d's weekday; empty for an invalid d.
    std::optional<int> indexOf(const QDate& d) const override;
};
