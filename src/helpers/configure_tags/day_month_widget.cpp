/*
 * Keeps a day box and a month box in step and reports them as one date. A change of either box
 * ends in dateChanged, while the setters block the day box where a new month could alter the day.
 */
#include "helpers/configure_tags/day_month_widget.h"

#include "pellin_widgets/input/day_in_month_spin_box.h"
#include "pellin_widgets/input/month_combo_box.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

DayMonthWidget::DayMonthWidget(QWidget* parent)
    : QWidget(parent)
    , m_day(new DayInMonthSpinBox(this))
    , m_month(new MonthComboBox(this))
{
    // There is no year to decide on a leap day, so February is given 29 days.
    m_day->setFebruaryHas29Days(true);
    m_day->setMonth(Pellin::Month::January);
    m_month->setCurrentMonth(Pellin::Month::January);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_day, 0);
    layout->addWidget(m_month, 1);
    setFocusProxy(m_day);
    connect(m_day, &DayInMonthSpinBox::dayChanged, this, [this](int day) { emit dateChanged(day, month()); });
    connect(m_month, &MonthComboBox::monthSelected, this, &DayMonthWidget::onMonthSelected);
}

void DayMonthWidget::setDay(int day)
{
    m_day->setDay(day);
}

void DayMonthWidget::setMonth(Pellin::Month month)
{
    if (month == m_month->currentMonth())
        return;
    m_month->setCurrentMonth(month);
    // A shorter month can change the day, which must not be reported while a date is merely being
    // shown.
    const QSignalBlocker blocker(m_day);
    m_day->setMonth(month);
}

int DayMonthWidget::day() const
{
    return m_day->day();
}

Pellin::Month DayMonthWidget::month() const
{
    return m_month->currentMonth();
}

void DayMonthWidget::onMonthSelected(Pellin::Month month)
{
    {
        // Limiting the day reports it; the date is reported once below.
        const QSignalBlocker blocker(m_day);
        m_day->setMonthChosenByUser(month);
    }
    // The day is read after limiting: going from 31 January to April reports 30 April, once.
    emit dateChanged(m_day->day(), month);
}
