#pragma once

// The simulated clock on the simulation tool bar: the simulated date and
// time as a button that opens the date-time popover, the rate ("Rate: 60×")
// with buttons that step it down and up through fixed rates, and a button
// that sets the rate back to 1. The rate itself is a button: a click (or
// Space or Return on it) opens the list of rates to choose one, and Up or
// Down on it step the rate. It keeps one width whatever the rate, so the bar
// does not move while the user steps through them.

#include "pellin_widgets/translatable_widget.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class PopoverWidgetAction;
class QAction;
class QDateTime;
class QActionGroup;
class QMenu;
class QToolButton;
class SimulatedAbsoluteTime;
class SimulatedDateTimeEdit;

class SimulatedAbsoluteTimeWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr std::array<int, 10> RateSteps{1, 10, 30, 60, 120, 240, 480, 900, 1800, 3600};

    // The clock is not owned and outlives the widget.
    explicit SimulatedAbsoluteTimeWidget(SimulatedAbsoluteTime& clock, QWidget* parent = nullptr);
    ~SimulatedAbsoluteTimeWidget() override;

    void retranslate() override;

    // The next step above the rate (the rate itself at the top) and the step
    // below it (the rate itself at 1).
    static int higherRate(int rate);
    static int lowerRate(int rate);
    // The locale's short date and long time formats, the time without its
    // zone.
    static QString dateTimeFormat(const QLocale& locale);

    PopoverWidgetAction* dateTimeAction() const { return m_dateTimeAction; }
    QToolButton* dateTimeButton() const { return m_dateTimeButton; }
    SimulatedDateTimeEdit* dateTimeEdit() const { return m_edit.get(); }
    QToolButton* rateButton() const { return m_rateButton; }
    // The rates to choose from, opened under the rate button.
    QMenu* rateMenu() const { return m_rateMenu; }
    QAction* increaseAction() const { return m_increase; }
    QAction* decreaseAction() const { return m_decrease; }
    QAction* resetRateAction() const { return m_resetRate; }

protected:
    void changeEvent(QEvent* event) override;
    // Keys on the rate button: Up and Down step the rate, Return opens the
    // list as Space does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTime(const QDateTime& time);
    void showRate(int rate);
    void buildRateMenu();
    // The list of rates opens under the rate button, the current rate
    // marked and ready for the arrow keys; it does not hold up the caller.
    void openRateMenu();
    void updateIcons();

    SimulatedAbsoluteTime& m_clock;
    std::unique_ptr<SimulatedDateTimeEdit> m_edit;
    PopoverWidgetAction* m_dateTimeAction;
    QAction* m_increase;
    QAction* m_decrease;
    QAction* m_resetRate;
    QToolButton* m_dateTimeButton = nullptr;
    QToolButton* m_rateButton = nullptr;
    QMenu* m_rateMenu = nullptr;
    QActionGroup* m_rateChoices = nullptr;
    QToolButton* m_decreaseButton = nullptr;
    QToolButton* m_increaseButton = nullptr;
    QToolButton* m_resetRateButton = nullptr;
    QString m_format;
};
