#pragma once

// Date formats as the program writes them: the default locale's order and
// separators, the year always in four digits ("02.01.27" and "1/2/27" are
// not how a date to be kept is written).

#include <QString>

namespace Pellin {

// The format with every two-digit year written in four digits; quoted text
// is left as it is.
QString withFourDigitYears(const QString& format);

// The default locale's short date format with a four-digit year
// ("dd.MM.yyyy" for German, "M/d/yyyy" for American English).
QString shortDateFormat();

// The default locale's short time format without seconds, for times kept
// to the minute ("HH:mm" for British English and German, "h:mm AP" for
// American English; the C locale's "HH:mm:ss" as "HH:mm").
QString minutesTimeFormat();

} // namespace Pellin
