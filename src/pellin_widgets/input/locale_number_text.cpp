/*
 * Sorts typed characters and writes limits and refusal sentences by the QLocale the caller passes,
 * keeping no state. The decimal sign is the base: the opposite sign is derived from it, and the
 * separator and grouping checks compare against both. One character can pass both checks: where
 * the locale writes a decimal point, a comma is a decimal sign of some convention and also a
 * refused separator. The grouping check then goes by the digits around it.
 */
#include "pellin_widgets/input/locale_number_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include <QStringList>

QChar LocaleNumberText::otherDecimalSign(const QLocale& locale)
{
    // A locale whose sign is neither comma nor point, such as "٫", also gets the comma here.
    return decimalSign(locale) == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

QChar LocaleNumberText::decimalSign(const QLocale& locale)
{
    const QString sign = locale.decimalPoint();
    return sign.isEmpty() ? QLatin1Char('.') : sign.front();
}

bool LocaleNumberText::isAnyDecimalSign(const QLocale& locale, QChar typed)
{
    return typed == decimalSign(locale) || typed == QLatin1Char('.') || typed == QLatin1Char(',')
           || typed == QChar(0x066B);
}

QChar LocaleNumberText::firstDecimalSign(const QLocale& locale, const QString& text)
{
    for (const QChar c : text)
        if (isAnyDecimalSign(locale, c))
            return c;
    return QChar();
}

// Only the first sign found is split on, so a second kind of sign, a minus or a unit lands in a
// group and gives false: with a decimal comma, "1.234,5" leaves the group "234,5".
bool LocaleNumberText::mayBeGrouped(const QLocale& locale, const QString& number)
{
    const QChar sign = firstDecimalSign(locale, number);
    if (sign.isNull() || sign == decimalSign(locale) || !isSeparator(locale, sign))
        return false;
    const QStringList groups = number.split(sign);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups.at(i);
        if (!std::all_of(group.begin(), group.end(), [](QChar c) { return c.isDigit(); }))
            return false;
        const bool first = i == 0;
        const bool last = i == groups.size() - 1;
        // The first group needs one to three digits, middle ones exactly three, and the last may
        // still be short or empty. "1,234,5" passes, "1,23,4" does not.
        if ((first && (group.isEmpty() || group.size() > 3)) || (!first && !last && group.size() != 3)
            || (!first && group.size() > 3))
            return false;
    }
    return true;
}

QString LocaleNumberText::limit(const QLocale& locale, double value, int decimals, const QString& suffix)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = plain.toString(value, 'f', std::max(decimals, 0));
    const QString point = locale.decimalPoint();
    // The locale's own zero: "۲٫۵۰" is trimmed as "2.50" is.
    const QString zero = locale.zeroDigit();
    // Without this check, a limit of 100 with no decimals would lose its own zeros and read "1".
    // With two decimals, 3.00 is cut to "3." and then to "3".
    if (decimals > 0 && text.contains(point)) {
        while (text.endsWith(zero) || text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // "-0" for a limit of zero rounded.
    if (text == locale.negativeSign() + locale.zeroDigit())
        text = locale.zeroDigit();
    return text + suffix;
}

bool LocaleNumberText::isSeparator(const QLocale& locale, QChar typed)
{
    // Covers no-break spaces too, so a plain space is refused even where the locale groups with
    // another kind.
    if (typed.isSpace())
        return true;
    const QString group = locale.groupSeparator();
    if (!group.isEmpty() && typed == group.front())
        return true;
    return typed == otherDecimalSign(locale) || typed == QLatin1Char('\'') || typed == QChar(0x2019);
}

QChar LocaleNumberText::firstSeparator(const QLocale& locale, const QString& text)
{
    for (const QChar c : text)
        if (isSeparator(locale, c))
            return c;
    return QChar();
}

QString LocaleNumberText::rangeText(const QString& minimum, const QString& maximum)
{
    return tr("a number from %1 to %2").arg(minimum, maximum);
}

QString LocaleNumberText::separatorRefusal(const QLocale& locale, QChar typed, const QString& range, bool decimals)
{
    const QString shown = typed.isSpace() ? tr("a space") : QStringLiteral("\u201c%1\u201d").arg(typed);
    // Asked before the general sentence because this character has a likelier meaning, a decimal
    // typed the other way. The example is 1.5 as the locale writes it, "1,5" with a decimal comma.
    if (decimals && typed == otherDecimalSign(locale))
        return tr("%1 cannot be typed here: decimals are written with \u201c%2\u201d (%3), and the thousands "
                  "without separators; this field takes %4.")
            .arg(shown, QString(decimalSign(locale)), limit(locale, 1.5, 1), range);
    return tr("%1 cannot be typed here: this field takes %2, written without separators between the thousands.")
        .arg(shown, range);
}
