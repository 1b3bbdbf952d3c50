#pragma once

// Day and month names as the program's texts show them: one language per
// sentence. The names come in the language of the texts (that of the loaded
// catalogue, English as written when none is loaded), never in the language
// of the formats beside them: under German formats with English texts a rule
// reads "Last Sunday of March", its times and dates still written the German
// way by the default locale. Every name the program shows comes from here.

#include <QLocale>
#include <QString>

class QDate;

namespace Pellin {

// The locale name of the texts' language as the loaded catalogue gives it
// ("en_GB"), or "en_US", the language the texts are written in, when no
// catalogue has one.
QString textLanguage();

// The locale the names are read from: the default locale when it speaks the
// texts' language (en-US names for en-US formats under British texts), else
// the texts' own locale.
QLocale namesLocale();

// Qt numbering: days Monday 1 to Sunday 7, months January 1 to December 12;
// an out-of-range number gives an empty string.
QString dayName(int qtWeekday, QLocale::FormatType format = QLocale::LongFormat);
QString standaloneDayName(int qtWeekday, QLocale::FormatType format = QLocale::LongFormat);
QString monthName(int month, QLocale::FormatType format = QLocale::LongFormat);
QString standaloneMonthName(int month, QLocale::FormatType format = QLocale::LongFormat);

// A date written by a format that holds names ("d MMMM yyyy"): the names in
// the texts' language, the numbers as the default locale writes them.
QString dateWithNames(const QDate& date, const QString& format);

// A day's, year's or count's number as `locale` writes numbers, in its own
// digits (۲۰۲۷ in Persian) and without a group separator: a year is one
// word (2027, never 2,027).
QString numberText(int number, const QLocale& locale = QLocale());
// A text of numbers the program writes itself (a version "4.2.1", a build
// time) with its ASCII digits in `locale`'s own; the rest as it is.
QString digitsText(const QString& text, const QLocale& locale = QLocale());

} // namespace Pellin
