#include "pellin_widgets/input/date_field_names.h"

#include "pellin_core/calendar_names.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLocale>
#include <QString>

namespace DateFieldNames {

namespace {

// The names locale writes its own digits (Latin for English texts under
// Persian formats): the calendar's day numbers and its year are written
// by the default locale, one script of digits beside the fields.
void keepDefaultDigits(QCalendarWidget& calendar)
{
    const QLocale formats;
    if (calendar.locale().zeroDigit() == formats.zeroDigit())
        return;
    for (const char* part : {"qt_calendar_calendarview", "qt_calendar_yearedit"})
        if (auto* widget = calendar.findChild<QWidget*>(QLatin1String(part)))
            widget->setLocale(formats);
    // The year button copies the year box's text when the page is drawn anew.
    const int year = calendar.yearShown();
    const int month = calendar.monthShown();
    calendar.setCurrentPage(year, month == 12 ? 11 : month + 1);
    calendar.setCurrentPage(year, month);
}

} // namespace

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
        keepDefaultDigits(*calendar);
    }
}

} // namespace DateFieldNames
