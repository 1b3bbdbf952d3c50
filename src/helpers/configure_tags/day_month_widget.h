#pragma once

// A day of the year without a year: a day box whose range follows the month
// chosen beside it (29 February allowed). Showing a date is silent; each
// change the user makes reports the whole date once, after the day has been
// limited to the month.

#include "pellin_core/calendar.h"

#include <QWidget>

class DayInMonthSpinBox;
class MonthComboBox;

class DayMonthWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DayMonthWidget(QWidget* parent = nullptr);

    // Silent; set the month first, so that the day fits its range.
    void setDay(int day);
    void setMonth(Pellin::Month month);
    int day() const;
    Pellin::Month month() const;

    DayInMonthSpinBox* dayBox() const { return m_day; }
    MonthComboBox* monthBox() const { return m_month; }

signals:
    void dateChanged(int day, Pellin::Month month);

private:
    void onMonthSelected(Pellin::Month month);

    DayInMonthSpinBox* m_day;
    MonthComboBox* m_month;
};
