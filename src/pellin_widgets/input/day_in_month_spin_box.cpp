#include "pellin_widgets/input/day_in_month_spin_box.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

DayInMonthSpinBox::DayInMonthSpinBox(QWidget* parent)
    : QWidget(parent)
    , m_spinBox(new QSpinBox(this))
{
    m_spinBox->setWrapping(true);
    m_spinBox->setValue(1);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &DayInMonthSpinBox::dayChanged);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    setFocusProxy(m_spinBox);
    updateRange();
}

int DayInMonthSpinBox::day() const
{
    return m_spinBox->value();
}

void DayInMonthSpinBox::setDay(int day)
{
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setValue(day);
}

void DayInMonthSpinBox::setMonth(Pellin::Month month)
{
    if (month == m_month)
        return;
    m_month = month;
    updateRange();
}

void DayInMonthSpinBox::setFebruaryHas29Days(bool has29Days)
{
    if (has29Days == m_february29)
        return;
    m_february29 = has29Days;
    if (m_month == Pellin::Month::February)
        updateRange();
}

void DayInMonthSpinBox::updateRange()
{
    int last = Pellin::numberOfDaysInMonth(m_month, m_february29);
    if (last < 0)
        last = 31;
    // A later day becomes the new last day and is reported (dayChanged). It
    // is set before the range: a wrapping spin box would wrap it to 1.
    if (m_spinBox->value() > last)
        m_spinBox->setValue(last);
    m_spinBox->setRange(1, last);
}
