#pragma once

// Seven days from the default locale's first day of the week, read at each
// move so that a locale change applies to the next one.

#include "scheduling/views/date_mapper.h"

namespace Scheduling {

class FullWeekDateMapper : public CompleteDateMapper
{
public:
    QDate firstDate() const override { return m_weekStart; }
    QDate lastDate() const override { return m_weekStart.addDays(6); }
    int dayCount() const override { return 7; }
    // Any date counts while the week start or the date is invalid: their day
    // difference is then 0.
    bool contains(const QDate& d) const override;
    // Moves to the latest week start on or before d.
    bool setDate(const QDate& d) override;

private:
    QDate m_weekStart;
};

} // namespace Scheduling
