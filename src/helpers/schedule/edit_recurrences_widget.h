#pragma once

// The third editor of the event time page: how an event's series recurs — the
// rule, when the recurrence ends (on a date, after a number of times, never),
// whether a counted recurrence repeats every year, and the exception date
// ranges on which no occurrence may begin. It edits whole series only and
// hides while one occurrence is edited. Events that a tag's automatic
// schedule generates show their fixed recurrence as a sentence; type-of-day
// events choose their tag's weekdays in the rule's day picker. Every change
// is one undo command at once; choosing an end mode applies the value
// remembered for it.

#include "helpers/schedule/schedule_helper_services.h"
#include "helpers/schedule/scheduled_event_editor.h"
#include "pellin_widgets/translatable_widget.h"
#include "scheduling/event/date_range.h"
#include "scheduling/event/recurrence_rule.h"

#include <QDate>
#include <QWidget>

#include <cstdint>

class ExceptionDateRangeListEdit;
class QDateEdit;
class QLabel;
class QSpinBox;
class RecurrenceEdit;
class ShrinkWrappedStackedWidget;
class SwitchControl;
class VeskoSegmentedControl;
class VeskoSubtitleLabel;

class EditRecurrencesWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public ScheduledEventEditor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditRecurrencesWidget)

public:
    enum EndMode { DateMode = 0, CountMode = 1, ForeverMode = 2 };
    // What a kind may edit.
    enum Capability : int {
        TypeChoice = 64,
        RuleEdit = 128,
        EditableExceptions = 256,
    };
    static int capabilities(std::uint8_t kind);
    static constexpr int MinimumCount = 2;
    static constexpr int MaximumCount = 1000;

    EditRecurrencesWidget(const ScheduleHelperServices& services, QWidget* parent = nullptr);
    ~EditRecurrencesWidget() override;

    void retranslate() override;

    // Parts, for the page and tests.
    RecurrenceEdit* ruleEdit() const { return m_rule; }
    QLabel* dailyForeverText() const { return m_dailyForever; }
    QLabel* yearlyForeverText() const { return m_yearlyForever; }
    QLabel* endQuestion() const { return m_endQuestion; }
    VeskoSegmentedControl* endModeSwitch() const { return m_endMode; }
    ShrinkWrappedStackedWidget* endStack() const { return m_endStack; }
    QDateEdit* endDateField() const { return m_endDate; }
    QSpinBox* countField() const { return m_count; }
    QLabel* foreverText() const { return m_forever; }
    QLabel* annualQuestion() const { return m_annualQuestion; }
    SwitchControl* annualSwitch() const { return m_annual; }
    ExceptionDateRangeListEdit* exceptionList() const { return m_exceptions; }
    QDate rememberedEndDate() const { return m_rememberedEndDate; }
    int rememberedCount() const { return m_rememberedCount; }

    // The user's changes, as the fields report them.
    void onRuleChanged(const Scheduling::RecurrenceRule& rule);
    void onEndModeChanged(int index);

protected:
    void prepareForEvent() override;
    void loadEvent(Archive::ObjectId eventId) override;
    void resetDefaults() override;

private:
    void buildEndRows();
    void setTagDay(const Scheduling::RecurrenceRule& rule);
    void showParts(Scheduling::RecurrenceType type, Scheduling::RecurrenceEndType end);
    void applyMask(int mask);
    template <typename Command>
    void push(std::unique_ptr<Command> command);

    ScheduleHelperServices m_services;
    VeskoSubtitleLabel* m_title;
    RecurrenceEdit* m_rule;
    QLabel* m_dailyForever;
    QLabel* m_yearlyForever;
    QLabel* m_endQuestion;
    VeskoSegmentedControl* m_endMode;
    ShrinkWrappedStackedWidget* m_endStack;
    QDateEdit* m_endDate;
    QSpinBox* m_count;
    QLabel* m_forever;
    QLabel* m_annualQuestion;
    SwitchControl* m_annual;
    ExceptionDateRangeListEdit* m_exceptions;
    QDate m_rememberedEndDate;
    int m_rememberedCount = MinimumCount;
};
