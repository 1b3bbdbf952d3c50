#include "pellin_core/date_formats.h"

#include <QLocale>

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

} // namespace Pellin
