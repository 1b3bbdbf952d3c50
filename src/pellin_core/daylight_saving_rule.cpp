#include "pellin_core/daylight_saving_rule.h"

#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

QString DaylightSavingRule::toString() const
{
    if (month == 0)
        return QString();

    // The names in the language of the sentence around them.
    const int dayOfWeek = qtWeekday();
    const QString weekdayName = Pellin::dayName(dayOfWeek, QLocale::LongFormat);
    const QString monthName = Pellin::monthName(month, QLocale::LongFormat);
    // The time as the program's locale writes the dates beside it.
    const QString time = QLocale().toString(QTime(minutes / 60 % 24, minutes % 60), Pellin::minutesTimeFormat());

    QString text;
    if (day != 0)
        text = QCoreApplication::translate("QObject", "First %1 on or after %2 %3 at %4")
                   .arg(weekdayName, monthName, QString::number(day), time);
    else
        text = QCoreApplication::translate("QObject", "Last %1 of %2 at %3").arg(weekdayName, monthName, time);

    if (timeReference == LocalStandardTime)
        text += QCoreApplication::translate("QObject", " Local Standard Time");
    else if (timeReference == Utc)
        text += QStringLiteral(" UTC");
    return text;
}

int DaylightSavingRule::qtWeekday() const
{
    if (weekday == 0)
        return 7;
    return weekday <= 7 ? weekday : 0;
}

QDate DaylightSavingRule::dateInYear(int year) const
{
    const int target = qtWeekday();
    if (month < 1 || month > 12 || target == 0)
        return QDate();
    if (day != 0) {
        const QDate start(year, month, day);
        return start.isValid() ? start.addDays((target - start.dayOfWeek() + 7) % 7) : QDate();
    }
    const QDate first(year, month, 1);
    if (!first.isValid())
        return QDate();
    const QDate last = first.addDays(first.daysInMonth() - 1);
    return last.addDays(-((last.dayOfWeek() - target + 7) % 7));
}
