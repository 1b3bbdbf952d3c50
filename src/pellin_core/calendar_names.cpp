#include "pellin_core/calendar_names.h"

#include <QCoreApplication>
#include <QDate>

namespace Pellin {

QString textLanguage()
{
    // Each catalogue translates this marker into the name of its own
    // language, as Qt's catalogues do their layout direction.
    return QCoreApplication::translate("CalendarNames", "en_US", "locale name of the language of these texts");
}

QLocale namesLocale()
{
    const QLocale formats;
    const QLocale texts(textLanguage());
    if (texts.language() == QLocale::C || texts.language() == formats.language())
        return formats;
    return texts;
}

QString dayName(int qtWeekday, QLocale::FormatType format)
{
    if (qtWeekday < 1 || qtWeekday > 7)
        return QString();
    return namesLocale().dayName(qtWeekday, format);
}

QString standaloneDayName(int qtWeekday, QLocale::FormatType format)
{
    if (qtWeekday < 1 || qtWeekday > 7)
        return QString();
    return namesLocale().standaloneDayName(qtWeekday, format);
}

QString monthName(int month, QLocale::FormatType format)
{
    if (month < 1 || month > 12)
        return QString();
    return namesLocale().monthName(month, format);
}

QString standaloneMonthName(int month, QLocale::FormatType format)
{
    if (month < 1 || month > 12)
        return QString();
    return namesLocale().standaloneMonthName(month, format);
}

QString dateWithNames(const QDate& date, const QString& format)
{
    // The four languages the program is used in write the same digits; the
    // order is the format's own.
    return namesLocale().toString(date, format);
}

QString numberText(int number, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(number);
}

} // namespace Pellin
