/*
 * Ties a days layout, a selected date and the days model into one month page and passes their
 * changes on as its own signals. The title follows the layout's month model, the cells follow the
 * layout's own signal. The weekday names are made in the constructor and again only when
 * updateDayNames is called.
 */
#include "touch/calendar_item.h"

#include "pellin_core/calendar.h"
#include "pellin_core/calendar_names.h"
#include "scheduling/views/calendar/date_selection.h"
#include "scheduling/views/calendar/days_layout.h"
#include "scheduling/views/calendar/month_and_year.h"
#include "touch/calendar_days_model.h"

#include <QLocale>

namespace Touch {

CalendarItem::CalendarItem(QObject* parent)
    : QObject(parent)
    , m_layout(std::make_unique<Scheduling::Calendar::DaysLayout>())
    , m_selection(std::make_unique<Scheduling::Calendar::DateSelection>())
{
    m_layout->setFitMonth(true);
    // Built before the connections below: Qt calls slots in the order they were connected, so the
    // cells are already rebuilt when this object's layoutChanged goes out.
    m_daysModel = std::make_unique<CalendarDaysModel>(*m_layout, *m_selection);
    connect(m_layout->model().get(), &Scheduling::Calendar::MonthAndYear::valueChanged, this, &CalendarItem::updateTitle);
    connect(m_layout.get(), &Scheduling::Calendar::DaysLayout::layoutChanged, this, &CalendarItem::layoutChanged);
    connect(m_selection.get(), &Scheduling::Calendar::DateSelection::selectedDateChanged, this,
            &CalendarItem::selectedDateChanged);
    m_layout->showCurrentMonth();
    // Called outright so that the title is filled even if showing the current month changed no
    // value.
    updateTitle();
    updateDayNames();
}

CalendarItem::~CalendarItem()
{
    // The days model listens to the layout and the selection.
    m_daysModel.reset();
}

int CalendarItem::rows() const
{
    return m_layout->rowCount();
}

QDate CalendarItem::selectedDate() const
{
    return m_selection->selectedDate();
}

void CalendarItem::setSelectedDate(const QDate& date)
{
    m_selection->setSelectedDate(date);
}

void CalendarItem::showNextMonth()
{
    m_layout->showNextMonth();
}

void CalendarItem::showPreviousMonth()
{
    m_layout->showPreviousMonth();
}

void CalendarItem::updateTitle()
{
    m_title = Pellin::monthString(m_layout->month()) + QLatin1Char(' ') + Pellin::numberText(m_layout->year());
    emit titleTextChanged(m_title);
}

void CalendarItem::updateDayNames()
{
    m_dayNames.clear();
    const QLocale locale;
    // Qt numbers Monday 1 to Sunday 7; stepping is done with Sunday as 0.
    int day = static_cast<int>(locale.firstDayOfWeek());
    // Sunday 7 becomes 0, Monday 1 stays 1. With Saturday first the loop steps 6, 0, then 1 to 5,
    // and 0 is turned back into 7 for the name.
    day = day >= 8 ? 7 : day % 7;
    for (int i = 0; i < 7; ++i) {
        m_dayNames << Pellin::standaloneDayName(day == 0 ? 7 : day, QLocale::NarrowFormat);
        day = (day + 1) % 7;
    }
}

} // namespace Touch
