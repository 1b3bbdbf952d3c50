#pragma once

// Chooses a day whose range follows the chosen month: 1 to 28, 29, 30 or 31,
// or 1 to 31 without a month. A day beyond a shorter month's end becomes its
// last day and is reported like a user change.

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
    bool februaryHas29Days() const { return m_february29; }
    void setFebruaryHas29Days(bool has29Days);

    QSpinBox* spinBox() const { return m_spinBox; }

signals:
    void dayChanged(int day);

private:
    void updateRange();

    Pellin::Month m_month = Pellin::Month::None;
    bool m_february29 = false;
    QSpinBox* m_spinBox;
};
