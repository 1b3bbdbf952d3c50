#pragma once

// Chooses a day whose range follows the chosen month: 1 to 28, 29, 30 or 31,
// or 1 to 31 without a month. A day beyond a shorter month's end becomes its
// last day and is reported like a user change; when the user chose that
// month, the field also says so where the user sees it.

#include "pellin_core/calendar.h"

#include <QWidget>

class QSpinBox;

class DayInMonthSpinBox : public QWidget
{
    Q_OBJECT

public:
    explicit DayInMonthSpinBox(QWidget* parent = nullptr);

    int day() const;
    // Silent.
    void setDay(int day);
    Pellin::Month month() const { return m_month; }
    void setMonth(Pellin::Month month);
    // The month as the user chose it beside the field: a day it does not
    // have is not changed without a word.
    void setMonthChosenByUser(Pellin::Month month);
    bool februaryHas29Days() const { return m_february29; }
    void setFebruaryHas29Days(bool has29Days);

    QSpinBox* spinBox() const { return m_spinBox; }

signals:
    void dayChanged(int day);

private:
    // The day it had before, when it became the month's last day; 0 when it fitted.
    int updateRange();

    Pellin::Month m_month = Pellin::Month::None;
    bool m_february29 = false;
    QSpinBox* m_spinBox;
};
