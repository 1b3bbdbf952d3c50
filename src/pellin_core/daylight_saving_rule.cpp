#include "pellin_core/daylight_saving_rule.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

QString DaylightSavingRule::toString() const
{
    if (month == 0)
        return QString();

    const QLocale locale;
    // QLocale numbers Monday 1 to Sunday 7; an unknown weekday gives no name.
    const int qtWeekday = weekday == 0 ? 7 : weekday;
    const QString weekdayName = weekday <= 6 ? locale.dayName(qtWeekday, QLocale::LongFormat) : QString();
    const QString monthName = locale.monthName(month, QLocale::LongFormat);
    const QString time = QStringLiteral("%1:%2")
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));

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
