#pragma once

// The first editor of the event time page: when an event, or one occurrence
// of it, starts — a date and a clock time or a sun event with an offset. An
// event a tag's automatic schedule makes is changed through its tag or tag
// set, with only the choices that set has. Every change is one undo command
// at once; switching between clock time and sun event applies the value
// remembered for that mode (12:00 and Sunrise for a new event).

#include "helpers/schedule/schedule_helper_services.h"
#include "helpers/schedule/scheduled_event_editor.h"
#include "pellin_widgets/translatable_widget.h"
#include "scheduling/event/astro_time.h"

#include <QTime>
#include <QWidget>

class AstroTimeEdit;
class QDateEdit;
class QLabel;
class QStackedWidget;
class QTimeEdit;
class VeskoSegmentedControl;
class VeskoSubtitleLabel;

class EditStartTimeWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public ScheduledEventEditor
{
    Q_OBJECT

public:
    // Which parts a kind shows.
    enum Capability : int {
        StartDate = 1,
        DayAndMonth = 2,
        ModeChoice = 4,
        AstroTime = 8,
        ClockTime = 16,
        UpdateTime = 32,
    };
    static int capabilities(std::uint8_t kind);

    EditStartTimeWidget(const ScheduleHelperServices& services, QWidget* parent = nullptr);
    ~EditStartTimeWidget() override;

    // The page's check: shows or hides the exception error, focusing the date.
    void showExceptionError(bool show);

    void retranslate() override;

    // Parts, for the page and tests.
    VeskoSegmentedControl* modeSwitch() const { return m_mode; }
    QDateEdit* startDateField() const { return m_startDate; }
    QDateEdit* dayMonthField() const { return m_dayMonth; }
    QTimeEdit* clockTimeField() const { return m_clockTime; }
    QTimeEdit* updateTimeField() const { return m_updateTime; }
    AstroTimeEdit* astroTimeField() const { return m_astroTime; }
    QLabel* exceptionError() const { return m_exceptionError; }
    QLabel* note() const { return m_note; }
    QTime rememberedTime() const { return m_rememberedTime; }
    Scheduling::AstroTime rememberedAstroTime() const { return m_rememberedAstroTime; }

    // The user's changes, as the fields report them.
    void onStartDateChanged(const QDate& date);
    void onStartTimeChanged(const QTime& time);
    void onStartAstroTimeChanged(const Scheduling::AstroTime& time);
    void onUpdateTimeChanged(const QTime& time);
    void onModeChanged(int index);

protected:
    void loadEvent(Archive::ObjectId eventId) override;
    void resetDefaults() override;

private:
    // The tag the event schedules; -1 for none.
    std::int64_t eventTag() const;
    void setOpenPeriodStart(const QTime& time);
    template <typename Command>
    void push(std::unique_ptr<Command> command);

    ScheduleHelperServices m_services;
    VeskoSubtitleLabel* m_title;
    QLabel* m_note;
    QLabel* m_updateTimeLabel;
    QTimeEdit* m_updateTime;
    QLabel* m_startDateLabel;
    QLabel* m_exceptionError;
    QDateEdit* m_startDate;
    QDateEdit* m_dayMonth;
    QLabel* m_startTimeLabel;
    VeskoSegmentedControl* m_mode;
    QStackedWidget* m_modeStack;
    QTimeEdit* m_clockTime;
    AstroTimeEdit* m_astroTime;
    QDate m_loadedStartDate;
    QTime m_rememberedTime;
    Scheduling::AstroTime m_rememberedAstroTime;
};
