/*
 * Builds the text from a time part and a date part, each read from the pattern's bit sets. Either
 * part is empty when the selection has no short form, and then the pattern's general text replaces
 * the whole line, never half of it. The date part is tried only after the time part succeeded.
 */
#include "text_utils/real_time_pattern_texts.h"

#include "model/core/date_time_mask.h"
#include "pellin_core/calendar.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <bitset>
#include <cstddef>

namespace TextUtils {

namespace {

// The one selected value, or -1 when none or several are selected.
template <std::size_t N>
int singleValue(const std::bitset<N>& bits)
{
    if (bits.count() != 1)
        return -1;
    for (std::size_t n = 0; n < N; ++n) {
        if (bits[n])
            return static_cast<int>(n);
    }
    return -1;
}

// Bits 1 to 5 of the weekday set; bits 0 and 6 are the weekend.
constexpr unsigned long MondayToFriday = 0x3E;

QString timePart(const DateTimeMask& pattern)
{
    const int minute = singleValue(pattern.minutes);
    const int second = singleValue(pattern.seconds);
    if (minute < 0 || second < 0)
        return {};
    if (const int hour = singleValue(pattern.hours); hour >= 0)
        return QString::asprintf("%02d:%02d:%02d", hour, minute, second);
    // Several hours short of all have no short form, so 07 and 08 at one minute fall through to
    // the general text.
    if (pattern.hours.all())
        return QString::asprintf("Hourly at %02dm %02ds", minute, second);
    return {};
}

QString datePart(const DateTimeMask& pattern)
{
    const int year = singleValue(pattern.years);
    const int month = singleValue(pattern.months);
    const int day = singleValue(pattern.days);
    if (year >= 0 && month >= 0 && day >= 0) {
        // The bits count from 0: year 24, month 1, day 28 is 29 February 2024, while year 25 gives
        // no valid date.
        const QDate date(2000 + year, month + 1, day + 1);
        // 31 February and the like name no date: the general text says what is selected.
        if (!date.isValid())
            return {};
        return QCoreApplication::translate("QObject", "on") + QLatin1Char(' ')
               + QLocale().toString(date, QLocale::ShortFormat);
    }
    if (!pattern.years.all() || !pattern.months.all() || !pattern.days.all())
        return {};
    if (pattern.weekdays.to_ulong() == MondayToFriday)
        return QCoreApplication::translate("QObject", "on weekdays");
    if (const int weekday = singleValue(pattern.weekdays); weekday >= 0)
        return QCoreApplication::translate("QObject", "on %1")
            .arg(Pellin::dayString(static_cast<Pellin::Day>(weekday)));
    if (pattern.weekdays.all())
        return QCoreApplication::translate("QObject", "every day");
    return {};
}

} // namespace

QString realTimeText(const DateTimeMask& pattern)
{
    const QString time = timePart(pattern);
    if (time.isEmpty())
        return pattern.describe();
    const QString date = datePart(pattern);
    if (date.isEmpty())
        return pattern.describe();
    return time + QLatin1Char(' ') + date;
}

} // namespace TextUtils
