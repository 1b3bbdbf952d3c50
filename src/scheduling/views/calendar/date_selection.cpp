/*
 * Keeps the selected date in step with the selection mode and emits selectedDateChanged only when
 * the date really changes.
 */
#include "scheduling/views/calendar/date_selection.h"

#include <QDateTime>

namespace Scheduling::Calendar {

DateSelection::DateSelection(QObject* parent) : QObject(parent)
{
    selectToday();
}

void DateSelection::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The mode is already NoSelection here, so setSelectedDate would ignore the call; clear writes
    // the field directly.
    if (mode == NoSelection)
        clear();
}

void DateSelection::setSelectedDate(const QDate& date)
{
    if (m_mode != SingleDate || date == m_selectedDate)
        return;
    m_selectedDate = date;
    emit selectedDateChanged();
}

void DateSelection::selectToday()
{
    setSelectedDate(QDateTime::currentDateTime().date());
}

void DateSelection::clear()
{
    const bool had = m_selectedDate.isValid();
    m_selectedDate = QDate();
    if (had)
        emit selectedDateChanged();
}

} // namespace Scheduling::Calendar
