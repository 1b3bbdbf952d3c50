/*
 * Turns scheduling values into display text. Enumerations numbered from 0 without gaps index a
 * table of source strings through one bounds-checked lookup, while flag sets are first reduced to
 * a number by the calendar functions. The tables hold untranslated text and translation happens on
 * each call, so a translator installed later takes effect at the next call.
 */
#include "scheduling/event/scheduling_names.h"

#include "pellin_core/calendar_names.h"

#include "scheduling/event/scheduling_calendar.h"

#include <QCoreApplication>
#include <QString>

#include <bit>
#include <iterator>

namespace Scheduling {

namespace {

// N is deduced from the table, so the bound follows its length. The index is unsigned: a negative
// number converted to it becomes huge and fails the same test.
template <std::size_t N>
QString nameAt(const char* const (&names)[N], unsigned index)
{
    if (index >= N)
        return QString();
    return QCoreApplication::translate("Scheduling", names[index]);
}

} // namespace

QString astroTypeName(AstroType type)
{
    // The position is the enumerator's value, so the order must follow AstroType. None is 6, one
    // past the last entry, and so gives an empty string.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Scheduling", "Nautical dawn"), QT_TRANSLATE_NOOP("Scheduling", "Civil dawn"),
        QT_TRANSLATE_NOOP("Scheduling", "Sunrise"),       QT_TRANSLATE_NOOP("Scheduling", "Sunset"),
        QT_TRANSLATE_NOOP("Scheduling", "Civil dusk"),    QT_TRANSLATE_NOOP("Scheduling", "Nautical dusk"),
    };
    return nameAt(names, unsigned(type));
}

QString recurrenceTypeName(RecurrenceType type)
{
    // Reordering entries would mislabel types: MonthlyByDate is 4 and reads the fifth text.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Scheduling", "Once"),
        QT_TRANSLATE_NOOP("Scheduling", "Daily"),
        QT_TRANSLATE_NOOP("Scheduling", "Weekly"),
        QT_TRANSLATE_NOOP("Scheduling", "Monthly (by day)"),
        QT_TRANSLATE_NOOP("Scheduling", "Monthly (by date)"),
        QT_TRANSLATE_NOOP("Scheduling", "Yearly"),
        QT_TRANSLATE_NOOP("Scheduling", "Yearly (by date)"),
        QT_TRANSLATE_NOOP("Scheduling", "Yearly (by day)"),
    };
    return nameAt(names, unsigned(type));
}

QString eventEndTypeName(EventEndType type)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Scheduling", "Duration"),
        QT_TRANSLATE_NOOP("Scheduling", "Date and Time"),
        QT_TRANSLATE_NOOP("Scheduling", "Astronomical Event"),
        QT_TRANSLATE_NOOP("Scheduling", "Auto"),
    };
    return nameAt(names, unsigned(type));
}

QString recurrenceEndTypeName(RecurrenceEndType type)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Scheduling", "Date"),
        QT_TRANSLATE_NOOP("Scheduling", "Number of times"),
        QT_TRANSLATE_NOOP("Scheduling", "Recur forever"),
    };
    return nameAt(names, unsigned(type));
}

QString timeTypeName(TimeType type)
{
    // Compared rather than looked up, since None is 255 and lies far from the other values.
    if (type == TimeType::Astronomical)
        return QCoreApplication::translate("Scheduling", "Astronomical");
    if (type == TimeType::None)
        return QString();
    return QCoreApplication::translate("Scheduling", "Time");
}

QString weekOrdinalName(WeekFlags week)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Scheduling", "First"),  QT_TRANSLATE_NOOP("Scheduling", "Second"),
        QT_TRANSLATE_NOOP("Scheduling", "Third"),  QT_TRANSLATE_NOOP("Scheduling", "Fourth"),
        QT_TRANSLATE_NOOP("Scheduling", "Last"),
    };
    // Without this test a mixed set would be named by its highest bit: First with Fourth is 9,
    // which would read "Fourth". Last alone is 16, index 4.
    if (std::popcount(unsigned(week.toInt())) != 1)
        return QString();
    return nameAt(names, unsigned(flagIndex(week.toInt())));
}

QString dayFlagName(DayFlags day)
{
    const int number = dayFlagToDayNumber(day);
    // An empty set gives 0, which names no day.
    if (number < 1 || number > 7)
        return QString();
    return Pellin::dayName(number, QLocale::LongFormat);
}

QString monthFlagName(MonthFlags month, QLocale::FormatType format)
{
    const int number = monthFlagToMonth(month);
    // The set has 16 bits but December is bit 11, so a number above 12 is possible as well as 0.
    if (number < 1 || number > 12)
        return QString();
    return Pellin::monthName(number, format);
}

} // namespace Scheduling
