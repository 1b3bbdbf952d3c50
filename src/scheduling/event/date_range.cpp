#include "scheduling/event/date_range.h"

#include <QString>

namespace Scheduling {

bool DateRange::contains(const QDate& date) const
{
    return isValid() && date.isValid() && first <= date && date <= last;
}

bool DateRange::isValid() const
{
    return first.isValid() && last.isValid() && first <= last;
}

QString DateRange::toString(QLocale::FormatType format) const
{
    // The default locale is the system's unless the application chose another.
    const QLocale locale;
    return locale.toString(first, format) + QLatin1Char('-') + locale.toString(last, format);
}

bool DateRange::operator<(const DateRange& other) const
{
    if (first != other.first)
        return first < other.first;
    return last < other.last;
}

} // namespace Scheduling
