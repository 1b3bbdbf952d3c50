#pragma once

// The popover content of the simulated clock: a month calendar, a time field,
// Reset (the simulated time becomes now) and Commit (the chosen date and time
// become the simulated time). Each time it is shown it starts from the
// clock's current simulated date and time, not from the last values entered.
// Return or Enter commits, as Commit does.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class QAction;
class QLabel;
class QTimeEdit;
class QToolButton;
class SimulatedAbsoluteTime;
namespace Scheduling {
class CalendarWidget;
} // namespace Scheduling

class SimulatedDateTimeEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The clock is not owned and outlives the editor.
    explicit SimulatedDateTimeEdit(SimulatedAbsoluteTime& clock, QWidget* parent = nullptr);
    ~SimulatedDateTimeEdit() override;

    void retranslate() override;

    QAction* commitAction() const { return m_commit; }
    Scheduling::CalendarWidget* calendar() const { return m_calendar; }
    QTimeEdit* timeEdit() const { return m_time; }
    QToolButton* resetButton() const { return m_resetButton; }
    QToolButton* commitButton() const { return m_commitButton; }

    // The system locale's long time format without its time-zone part.
    static QString timeFormat(const QLocale& locale);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void commit();
    void updateIcons();
    void closePopover();

    SimulatedAbsoluteTime& m_clock;
    QAction* m_commit;
    QLabel* m_title;
    Scheduling::CalendarWidget* m_calendar;
    QTimeEdit* m_time;
    QToolButton* m_resetButton;
    QToolButton* m_commitButton;
};
