#pragma once

// The whole weeks around one month, starting on the default locale's first
// day of the week: the month grid view and the calendar's days page. The
// month's own days are the main dates; the leading and trailing days of the
// neighbouring months are shown but not main.

#include "scheduling/views/date_mapper.h"

#include <cstdint>

namespace Scheduling {

class WeekAlignedMonthDateMapper : public DateMapper
{
public:
    enum RowMode : std::uint8_t {
        FitMonth = 0,  // the weeks the month touches, 4 to 6
        SixWeeks = 1,  // always 42 days, as a wall calendar
    };

    QDate firstDate() const override { return m_first; }
    QDate lastDate() const override { return m_last; }
    // 28 to 42 for a computed page, 1 while there is none.
    int dayCount() const override;
    bool contains(const QDate& d) const override;
    // False for an invalid date or one already on the page.
    bool setDate(const QDate& d) override;
    bool isMainDate(const QDate& d) const override;
    // False for an invalid date or a date of the shown month.
    bool setMainDate(const QDate& d) override;

    RowMode rowMode() const { return m_rowMode; }
    // Recomputes the page of the shown month in the new mode.
    void setRowMode(RowMode mode);
    int month() const { return m_month; }
    int year() const { return m_year; }

private:
    void computePage(const QDate& d);

    QDate m_first;
    QDate m_last;
    int m_month = -1;
    int m_year = -1;
    RowMode m_rowMode = FitMonth;
};

} // namespace Scheduling
