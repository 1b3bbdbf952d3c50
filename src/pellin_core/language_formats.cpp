/*
 * Builds a QLocale from a language tag, with the system's as fallback.
 */
#include "pellin_core/language_formats.h"

#include <QLocale>
#include <QString>

QLocale formatLocaleFor(const QString& language)
{
    if (!language.isEmpty()) {
        const QLocale chosen(QString(language).replace(QLatin1Char('-'), QLatin1Char('_')));
        // QLocale answers an unknown name with the C locale.
        if (chosen.language() != QLocale::C)
            return chosen;
    }
    return QLocale::system();
}
