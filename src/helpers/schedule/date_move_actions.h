#pragma once

// Today, Next and Previous for a page that shows dates: one date, moved to
// today or by one step of the unit (a day, a week or a month) at a time.
// Whoever shows the date follows dateSelected, sent only when the date
// really changes; setting the date from outside with signals blocked keeps
// the actions in step without an echo.

#include <QDate>
#include <QObject>

#include <array>
#include <memory>

class QAction;
class QIcon;
class QWidget;

class DateMoveActions : public QObject
{
    Q_OBJECT

public:
    enum Index { Today = 0, Next = 1, Previous = 2 };
    enum Unit { Day = 0, Week = 1, Month = 2 };

    // The date starts at today (as `today` says; the computer's date by default).
    explicit DateMoveActions(const QDate& today = QDate::currentDate(), QObject* parent = nullptr);
    ~DateMoveActions() override;

    // Null for an index above 2.
    QAction* action(int index) const;
    // Adds one action to the widget; an index above 2 adds nothing.
    void addActionTo(QWidget* widget, int index) const;
    void setIcons(const QIcon& previous, const QIcon& next);

    int unit() const { return m_unit; }
    void setUnit(int unit);
    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    // n units on: months for the month unit, 7 n days for the week, n days
    // for the day; any other unit keeps the date.
    void move(int units);
    void setToday(const QDate& today) { m_today = today; }

    void retranslate();

signals:
    void dateSelected(const QDate& date);

private:
    std::array<std::unique_ptr<QAction>, 3> m_actions;
    int m_unit = Day;
    QDate m_date;
    QDate m_today;
};
