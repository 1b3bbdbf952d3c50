#include "pellin_widgets/input/date_field_names.h"

#include "pellin_core/calendar_names.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLocale>
#include <QString>

namespace DateFieldNames {

bool formatHoldsNames(const QString& format)
{
    bool quoted = false;
    int run = 0;
    QChar previous;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            run = 0;
            continue;
        }
        run = !quoted && c == previous ? run + 1 : 1;
        previous = quoted ? QChar() : c;
        if (!quoted && run >= 3 && (c == QLatin1Char('M') || c == QLatin1Char('d')))
            return true;
    }
    return false;
}

void useTextLanguage(QDateTimeEdit& edit)
{
    const QLocale names = Pellin::namesLocale();
    if (names == QLocale())
        return;
    if (formatHoldsNames(edit.displayFormat())) {
        const QString format = edit.displayFormat();
        edit.setLocale(names);
        // Setting a locale may rewrite the field's text, never its format.
        edit.setDisplayFormat(format);
    }
    if (edit.calendarPopup()) {
        QCalendarWidget* calendar = edit.calendarWidget();
        const Qt::DayOfWeek firstDay = QLocale().firstDayOfWeek();
        calendar->setLocale(names);
        calendar->setFirstDayOfWeek(firstDay);
    }
}

} // namespace DateFieldNames
