#pragma once

// The bar above a month calendar: arrows to step through months and the
// shown month between them. It follows the month model it shares with the
// calendar; concrete bars decide how the month is shown and what the arrows
// step.

#include "pellin_core/calendar.h"

#include <QToolBar>

#include <memory>

class QAction;

namespace Scheduling {
class CalendarWidget;
}

namespace Scheduling::Calendar {

class MonthAndYear;

class NavigationBar : public QToolBar
{
    Q_OBJECT

public:
    explicit NavigationBar(QWidget* parent = nullptr);
    NavigationBar(std::shared_ptr<MonthAndYear> model, QWidget* parent = nullptr);
    ~NavigationBar() override;

    CalendarWidget* calendar() const { return m_calendar; }
    void setCalendar(CalendarWidget* calendar) { m_calendar = calendar; }
    const std::shared_ptr<MonthAndYear>& model() const { return m_model; }
    // Follows the new model and shows its month at once.
    void setModel(std::shared_ptr<MonthAndYear> model);

    QAction* nextAction() const { return m_nextAction.get(); }
    QAction* previousAction() const { return m_previousAction.get(); }

public slots:
    virtual void showMonthAndYear(Pellin::Month month, int year) = 0;
    virtual void showNext() = 0;
    virtual void showPrevious() = 0;

protected:
    // A blank that takes the free width: two of them centre what lies between.
    static QWidget* makeSpacer(QWidget* parent);

private:
    void connectModel();

    CalendarWidget* m_calendar = nullptr;
    std::shared_ptr<MonthAndYear> m_model;
    std::unique_ptr<QAction> m_nextAction;
    std::unique_ptr<QAction> m_previousAction;
};

} // namespace Scheduling::Calendar
