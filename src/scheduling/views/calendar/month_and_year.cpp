/*
 * Holds a month and a year and announces changes through valueChanged, which carries both values.
 * The setters stay silent when nothing changes, while stepping signals unconditionally.
 */
#include "scheduling/views/calendar/month_and_year.h"

#include <QDate>

namespace Scheduling::Calendar {

MonthAndYear::MonthAndYear(QObject* parent) : QObject(parent)
{
    // Lets valueChanged carry the month through queued connections.
    qRegisterMetaType<Pellin::Month>();
}

void MonthAndYear::setMonth(Pellin::Month month)
{
    if (month == m_month)
        return;
    m_month = month;
    emit valueChanged(m_month, m_year);
}

void MonthAndYear::setYear(int year)
{
    if (year == m_year)
        return;
    m_year = year;
    emit valueChanged(m_month, m_year);
}

void MonthAndYear::setMonthAndYear(Pellin::Month month, int year)
{
    if (month == m_month && year == m_year)
        return;
    m_month = month;
    m_year = year;
    emit valueChanged(m_month, m_year);
}

void MonthAndYear::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    // QDate counts months from 1 and this enum from 0, so a date in March gives 3 - 1 = 2.
    setMonthAndYear(static_cast<Pellin::Month>(date.month() - 1), date.year());
}

void MonthAndYear::setToday()
{
    setDate(QDate::currentDate());
}

void MonthAndYear::next()
{
    // December 2024 steps to January 2025. A value beyond December is left as it is, but the
    // signal is still sent.
    if (m_month == Pellin::Month::December) {
        m_month = Pellin::Month::January;
        ++m_year;
    } else if (m_month < Pellin::Month::December) {
        m_month = static_cast<Pellin::Month>(static_cast<int>(m_month) + 1);
    }
    emit valueChanged(m_month, m_year);
}

void MonthAndYear::previous()
{
    if (m_month == Pellin::Month::January) {
        m_month = Pellin::Month::December;
        --m_year;
    } else if (m_month <= Pellin::Month::December) {
        m_month = static_cast<Pellin::Month>(static_cast<int>(m_month) - 1);
    }
    emit valueChanged(m_month, m_year);
}

} // namespace Scheduling::Calendar
