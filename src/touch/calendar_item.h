#pragma once

// A month page for touch themes: the title ("March 2025"), the narrow
// weekday names from the locale's first day of the week, month navigation,
// the selected date and the day cells. Only the weeks the month touches are
// rows (4 to 6); themes size their grid for maxRows.

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace Scheduling::Calendar {
class DateSelection;
class DaysLayout;
} // namespace Scheduling::Calendar

namespace Touch {

class CalendarDaysModel;

class CalendarItem : public QObject
{
    Q_OBJECT

public:
    explicit CalendarItem(QObject* parent = nullptr);
    ~CalendarItem() override;

    const QString& title() const { return m_title; }
    int rows() const;
    static int maxRows() { return 6; }
    static int columns() { return 7; }
    CalendarDaysModel& daysModel() { return *m_daysModel; }
    const QStringList& dayNames() const { return m_dayNames; }
    Scheduling::Calendar::DaysLayout& layout() { return *m_layout; }

    QDate selectedDate() const;
    void setSelectedDate(const QDate& date);
    void showNextMonth();
    void showPreviousMonth();
    void updateTitle();
    void updateDayNames();

signals:
    void titleTextChanged(const QString& title);
    void layoutChanged();
    void selectedDateChanged();

private:
    QString m_title;
    std::unique_ptr<Scheduling::Calendar::DaysLayout> m_layout;
    std::unique_ptr<Scheduling::Calendar::DateSelection> m_selection;
    std::unique_ptr<CalendarDaysModel> m_daysModel;
    QStringList m_dayNames;
};

} // namespace Touch
