#pragma once

// A single day: the day view's range.

#include "scheduling/views/date_mapper.h"

namespace Scheduling {

class DayDateMapper : public CompleteDateMapper
{
public:
    QDate firstDate() const override { return m_date; }
    QDate lastDate() const override { return m_date; }
    int dayCount() const override { return 1; }
    bool contains(const QDate& d) const override { return d == m_date; }
    bool setDate(const QDate& d) override;

private:
    QDate m_date;
};

} // namespace Scheduling
