#pragma once

// Edits a recurrence rule: its type in a combo box and, per type, the fields
// that a rule of that type carries (the interval of a daily rule, the days
// of a weekly one, the weeks and days of a monthly-by-weekday one, the day of
// a monthly-by-date one). Loading a rule also fills the pages of the other
// types with values proposed from the series' start date, so that switching
// the type gives a rule that already fits that date. Every user change
// reports the whole rule as the fields then describe it.

#include "pellin_widgets/translatable_widget.h"
#include "scheduling/event/recurrence_rule.h"

#include <QDate>
#include <QWidget>

#include <cstdint>

class FlagCheckBoxes;
class QComboBox;
class QLabel;
class QSpinBox;
class ShrinkWrappedStackedWidget;

class RecurrenceEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecurrenceEdit)

public:
    explicit RecurrenceEdit(QWidget* parent = nullptr);

    // Shows the rule; the start date supplies the values proposed for the
    // other types.
    void setRule(const Scheduling::RecurrenceRule& rule, const QDate& start);
    // The rule the fields describe.
    Scheduling::RecurrenceRule rule() const;
    void setTypeVisible(bool visible);

    void retranslate() override;

    // The week of the month holding a day: First for days 1-7 up to Last for 29-31.
    static Scheduling::WeekFlags proposedWeek(const QDate& date);

    QComboBox* typeCombo() const { return m_type; }
    QSpinBox* intervalField() const { return m_interval; }
    FlagCheckBoxes* weeklyPicker() const { return m_weekly; }
    FlagCheckBoxes* monthlyWeekPicker() const { return m_monthlyWeeks; }
    FlagCheckBoxes* monthlyDayPicker() const { return m_monthlyDays; }
    QSpinBox* dayOfMonthField() const { return m_dayOfMonth; }
    ShrinkWrappedStackedWidget* typeStack() const { return m_stack; }

signals:
    void editingFinished(const Scheduling::RecurrenceRule& rule);

private:
    void showDaysWord();
    QWidget* dailyPage();
    QWidget* weeklyPage();
    QWidget* monthlyByDayPage();
    QWidget* monthlyByDatePage();
    void emitRule();

    QComboBox* m_type;
    ShrinkWrappedStackedWidget* m_stack;
    QSpinBox* m_interval;
    FlagCheckBoxes* m_weekly;
    FlagCheckBoxes* m_monthlyWeeks;
    FlagCheckBoxes* m_monthlyDays;
    QSpinBox* m_dayOfMonth;
    QLabel* m_every = nullptr;
    QLabel* m_days = nullptr;
    QLabel* m_everyWeekOn = nullptr;
    QLabel* m_weeksTitle = nullptr;
    QLabel* m_daysTitle = nullptr;
    QLabel* m_day = nullptr;
    QLabel* m_ofEveryMonth = nullptr;
};
