/*
 * Keeps a wrapping spin box in step with a month and a flag for a 29-day February. A change of
 * either that bears on the month's length goes through updateRange, and a day cut down there goes
 * out through dayChanged, while setDay emits nothing. Set the month before the day: wrapping turns
 * a day past the range's end into 1.
 */
#include "pellin_widgets/input/day_in_month_spin_box.h"

#include "pellin_core/calendar_names.h"

#include "pellin_widgets/input/refusal_tip.h"

#include <QHBoxLayout>
#include <QLocale>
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

void DayInMonthSpinBox::setMonthChosenByUser(Pellin::Month month)
{
    if (month == m_month)
        return;
    m_month = month;
    const int before = updateRange();
    if (before == 0)
        return;
    const QString name = Pellin::standaloneMonthName(Pellin::toQDateMonth(month));
    showRefusalTip(*m_spinBox,
                   tr("%1 has no day %2: the day is now %3, its last.").arg(name).arg(before).arg(m_spinBox->value()));
}

void DayInMonthSpinBox::setFebruaryHas29Days(bool has29Days)
{
    if (has29Days == m_february29)
        return;
    m_february29 = has29Days;
    // The flag alters no other month's length; it is kept until February is chosen.
    if (m_month == Pellin::Month::February)
        updateRange();
}

// With 31 set and a 28-day February chosen, 28 is set and reported, the range becomes 1 to 28 and
// 31 is returned. Going on to March leaves 28 and returns 0.
int DayInMonthSpinBox::updateRange()
{
    const int before = m_spinBox->value();
    int last = Pellin::numberOfDaysInMonth(m_month, m_february29);
    if (last < 0)
        last = 31;
    // A later day becomes the new last day and is reported (dayChanged). It
    // is set before the range: a wrapping spin box would wrap it to 1.
    const bool beyond = before > last;
    if (beyond)
        m_spinBox->setValue(last);
    m_spinBox->setRange(1, last);
    return beyond ? before : 0;
}
