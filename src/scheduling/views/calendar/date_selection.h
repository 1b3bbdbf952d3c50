#pragma once

// The day a calendar has selected: one date or none. It selects today when
// made, before anyone can listen; readers take selectedDate() once after
// connecting.

#include <QDate>
#include <QObject>

namespace Scheduling::Calendar {

class DateSelection : public QObject
{
    Q_OBJECT

public:
    enum Mode {
        NoSelection = 0,
        SingleDate = 1,
    };

    explicit DateSelection(QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    // Leaving single-date mode drops the selected date.
    void setMode(Mode mode);
    // Invalid when none is selected.
    QDate selectedDate() const { return m_selectedDate; }
    // Ignored unless a single date may be selected; an invalid date clears.
    void setSelectedDate(const QDate& date);
    void selectToday();
    void clear();

signals:
    void selectedDateChanged();

private:
    Mode m_mode = SingleDate;
    QDate m_selectedDate;
};

} // namespace Scheduling::Calendar
