#pragma once

// Display names of the scheduling values, translated in the context
// "Scheduling". An out-of-range value gives an empty string unless said
// otherwise.

#include "scheduling/event/scheduling_enums.h"

#include <QLocale>

class QString;

namespace Scheduling {

QString astroTypeName(AstroType type);
QString recurrenceTypeName(RecurrenceType type);
QString eventEndTypeName(EventEndType type);
QString recurrenceEndTypeName(RecurrenceEndType type);
// "Astronomical" for Astronomical, empty for None, "Time" for any other value.
QString timeTypeName(TimeType type);
// The ordinal of exactly one week flag ("First" ... "Last").
QString weekOrdinalName(WeekFlags week);
// The default locale's long day name of the flag's weekday (highest bit).
QString dayFlagName(DayFlags day);
// The default locale's month name of the flag's month (highest bit).
QString monthFlagName(MonthFlags month, QLocale::FormatType format = QLocale::LongFormat);

} // namespace Scheduling
