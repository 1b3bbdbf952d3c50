#include "helpers/configure_tags/opening_times/day_select.h"

#include "pellin_core/calendar.h"

#include <QSignalBlocker>

DaySelect::DaySelect(QWidget* parent) : TranslatableWidget<QComboBox, Ui::NoForm>(parent)
{
    for (int i = 0; i < 7; ++i)
        addItem(QString(), (i + 1) % 7);
    retranslate();
}

void DaySelect::retranslate()
{
    for (int i = 0; i < count(); ++i)
        setItemText(i, Pellin::dayString(Pellin::Day(itemData(i).toInt())));
}

std::uint8_t DaySelect::day() const
{
    return std::uint8_t(currentData().toInt());
}

void DaySelect::setDay(std::uint8_t day)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(findData(int(day)));
}
