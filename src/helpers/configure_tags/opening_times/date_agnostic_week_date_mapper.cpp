#include "helpers/configure_tags/opening_times/date_agnostic_week_date_mapper.h"

#include "pellin_core/calendar.h"

#include <QLocale>

namespace {

const QDate ReferenceStart(1, 1, 1);

int firstWeekday()
{
    return int(QLocale().firstDayOfWeek());
}

} // namespace

QDate DateAgnosticWeekDateMapper::firstDate() const
{
    return Pellin::firstDayOfWeekAfterDate(QLocale().firstDayOfWeek(), ReferenceStart);
}

QDate DateAgnosticWeekDateMapper::lastDate() const
{
    return firstDate().addDays(dayCount() - 1);
}

QDate DateAgnosticWeekDateMapper::nextDate(const QDate& d) const
{
    const std::optional<int> column = indexOf(d);
    if (!column)
        return firstDate();
    if (*column + 1 >= dayCount())
        return {};
    return firstDate().addDays(*column + 1);
}

std::optional<int> DateAgnosticWeekDateMapper::indexOf(const QDate& d) const
{
    if (!d.isValid())
        return std::nullopt;
    return (d.dayOfWeek() - firstWeekday() + 7) % 7;
}
