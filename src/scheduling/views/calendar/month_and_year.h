#pragma once

// The month a calendar shows. The navigation bar, the days page and its grid
// share one instance, so that they always show the same month.

#include "pellin_core/calendar.h"

#include <QMetaType>
#include <QObject>

namespace Scheduling::Calendar {

class MonthAndYear : public QObject
{
    Q_OBJECT

public:
    explicit MonthAndYear(QObject* parent = nullptr);

    Pellin::Month month() const { return m_month; }
    int year() const { return m_year; }

    void setMonth(Pellin::Month month);
    void setYear(int year);
    // One signal when either value changes.
    void setMonthAndYear(Pellin::Month month, int year);
    // Nothing for an invalid date.
    void setDate(const QDate& date);
    void setToday();
    // Always announce, even when a listener has to re-show the same values.
    void next();
    void previous();

signals:
    void valueChanged(Pellin::Month month, int year);

private:
    Pellin::Month m_month = Pellin::Month::None;
    int m_year = 0;
};

} // namespace Scheduling::Calendar

Q_DECLARE_METATYPE(Pellin::Month)
