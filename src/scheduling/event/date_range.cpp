#include "scheduling/event/date_range.h"

#include "pellin_core/date_formats.h"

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
    // The default locale is the system's unless the application chose
    // another; its years in four digits ("1/15/28" could be any century).
    const QLocale locale;
    const QString dateFormat = Pellin::withFourDigitYears(locale.dateFormat(format));
    return locale.toString(first, dateFormat) + QLatin1Char('-') + locale.toString(last, dateFormat);
}

bool DateRange::operator<(const DateRange& other) const
{
    if (first != other.first)
        return first < other.first;
    return last < other.last;
}

} // namespace Scheduling
