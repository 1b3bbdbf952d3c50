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
    // The names come from the texts' locale, whose digits may not be the
    // formats' (English texts under Persian formats): the numbers are
    // written again in the default locale's digits, one script per locale.
    const QLocale names = namesLocale();
    QString text = names.toString(date, format);
    const QString from = names.zeroDigit();
    const QString to = QLocale().zeroDigit();
    if (from == to || from.size() != 1 || to.size() != 1)
        return text;
    for (QChar& c : text) {
        const int digit = c.unicode() - from.front().unicode();
        if (digit >= 0 && digit <= 9)
            c = QChar(char16_t(to.front().unicode() + digit));
    }
    return text;
}

QString numberText(int number, const QLocale& locale)
{
    // Names of thousands of plan items and rows are numbered so: Latin
    // digits need no copy of the locale.
    if (number >= 0 && locale.zeroDigit() == QStringLiteral("0"))
        return QString::number(number);
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(number);
}

QString digitsText(const QString& text, const QLocale& locale)
{
    const QString zero = locale.zeroDigit();
    if (zero == QStringLiteral("0") || zero.isEmpty())
        return text;
    const char32_t first = zero.toUcs4().front();
    QString written;
    written.reserve(text.size());
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const char32_t digit = first + char32_t(c.unicode() - u'0');
            written += QString::fromUcs4(&digit, 1);
        } else {
            written += c;
        }
    }
    return written;
}

} // namespace Pellin
