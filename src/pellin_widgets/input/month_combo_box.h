#pragma once

// Chooses a month by its translated name (a day of the year without a year is
// chosen with this and a DayInMonthSpinBox). Only the user's choice signals.

#include "pellin_core/calendar.h"
#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class QComboBox;

class MonthComboBox : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit MonthComboBox(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(MonthComboBox)

    // Pellin::Month::None when nothing is chosen.
    Pellin::Month currentMonth() const;
    // Silent.
    void setCurrentMonth(Pellin::Month month);

    QComboBox* comboBox() const { return m_comboBox; }

signals:
    void monthSelected(Pellin::Month month);

private:
    QComboBox* m_comboBox;
};
