#include "pellin_core/date_formats.h"

#include <QLocale>
#include <QRegularExpression>

namespace Pellin {

QString withFourDigitYears(const QString& format)
{
    QString widened;
    bool quoted = false;
    const int size = int(format.size());
    for (int i = 0; i < size;) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            widened += c;
            ++i;
            continue;
        }
        int run = 1;
        while (!quoted && c == QLatin1Char('y') && i + run < size && format.at(i + run) == c)
            ++run;
        widened += !quoted && c == QLatin1Char('y') && run == 2 ? QStringLiteral("yyyy") : format.mid(i, run);
        i += run;
    }
    return widened;
}

QString shortDateFormat()
{
    return withFourDigitYears(QLocale().dateFormat(QLocale::ShortFormat));
}

QString minutesTimeFormat()
{
    // The seconds with the separator before them; quoted text holds no
    // seconds in the locales' formats.
    static const QRegularExpression seconds(QStringLiteral("[^hHmaApPt ']?s+"));
    return QLocale().timeFormat(QLocale::ShortFormat).remove(seconds);
}

} // namespace Pellin
