#pragma once

// How the number fields write and read numbers in the one locale the program
// follows (QLocale's default, which the chosen language sets). A limit is
// written as the locale writes numbers, without trailing zeros and without a
// separator between the thousands ("81,92 m", never "81.920", which a user
// who writes a decimal comma reads as eighty-one thousand). The fields take
// no separator between the thousands, whatever the locale: a space, the
// locale's group sign and the decimal sign of the other convention are each
// refused with the reason, so "1 500" or "1.500" is never read as a number
// nobody meant.

#include <QCoreApplication>
#include <QString>

class QLocale;

class LocaleNumberText
{
    Q_DECLARE_TR_FUNCTIONS(LocaleNumberText)

public:
    // `value` rounded to `decimals` places, trailing zeros dropped, followed
    // by `suffix` (a unit such as " m" or "°").
    static QString limit(const QLocale& locale, double value, int decimals, const QString& suffix = QString());
    // Whether a typed character would separate the thousands, or is the
    // decimal sign of the other convention: the fields refuse it.
    static bool isSeparator(const QLocale& locale, QChar typed);
    // The first such character of `text`, or a null character.
    static QChar firstSeparator(const QLocale& locale, const QString& text);
    // Why a field refuses the separator `typed`; `range` says what the field
    // takes ("a number from 0 to 81,92 m").
    // A field of whole numbers says nothing of decimals (`decimals` false):
    // only that the thousands are written without separators.
    static QString separatorRefusal(const QLocale& locale, QChar typed, const QString& range, bool decimals = true);
    // "a number from %1 to %2".
    static QString rangeText(const QString& minimum, const QString& maximum);
    // The locale's decimal sign, as one character.
    static QChar decimalSign(const QLocale& locale);
    // The sign the other convention writes decimals with.
    static QChar otherDecimalSign(const QLocale& locale);
    // Whether `typed` writes decimals in some convention: the locale's own
    // sign, "." or "," or the Arabic decimal separator "٫".
    static bool isAnyDecimalSign(const QLocale& locale, QChar typed);
    // The first such sign of `text`, or a null character.
    static QChar firstDecimalSign(const QLocale& locale, const QString& text);
    // Whether `number` may be, or become as more digits are typed, whole
    // thousands grouped with a separator the fields refuse ("6,500",
    // "6,5" still typing; never "4000,5" nor the locale's decimal sign).
    static bool mayBeGrouped(const QLocale& locale, const QString& number);
};
