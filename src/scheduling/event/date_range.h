#pragma once

// A span of dates, first and last both included: the dates cut out of an
// event series.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QMetaType>

class QString;

namespace Scheduling {

struct DateRange
{
    QDate first;
    QDate last;

    // False unless both dates are valid and the last is not before the first.
    bool contains(const QDate& date) const;
    bool isValid() const;
    // Both dates in the default locale's format of the given type, joined by "-".
    QString toString(QLocale::FormatType format = QLocale::ShortFormat) const;

    bool operator==(const DateRange&) const = default;
    // By first date, then last date.
    bool operator<(const DateRange& other) const;
};

using DateRangeList = QList<DateRange>;

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::DateRange)
