#pragma once

// The second editor of the event time page: when an event, or one
// occurrence of it, ends — after a duration, at a date and clock time, at a
// date and sun event with an offset, or automatically when the schedule next
// changes what the event controls. Every change is one undo command at once;
// choosing a mode applies the value remembered for it (the loaded event's
// own length and end, and for a sun event the sunrise or sunset of the end's
// day). The page's check shows the end error here.

#include "helpers/schedule/schedule_helper_services.h"
#include "helpers/schedule/scheduled_event_editor.h"
#include "pellin_widgets/translatable_widget.h"
#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QTime>
#include <QWidget>

#include <cstdint>

class AstroTimeEdit;
class DurationEdit;
class QDateEdit;
class QLabel;
class QStackedWidget;
class QTimeEdit;
class VeskoSegmentedControl;
class VeskoSubtitleLabel;

class EditEndTimeWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public ScheduledEventEditor
{
    Q_OBJECT

public:
    enum Mode { DurationMode = 0, DateTimeMode = 1, AstronomicalMode = 2, AutoMode = 3 };
    // Which parts a kind shows.
    enum Capability : int {
        Dates = 1,
        DayAndMonth = 2,
        DurationChoice = 4,
    };
    static int capabilities(std::uint8_t kind);

    EditEndTimeWidget(const ScheduleHelperServices& services, QWidget* parent = nullptr);
    ~EditEndTimeWidget() override;

    // The page's check: shows or hides the end error, focusing the field of
    // the series' end type.
    void showEndError(bool show);

    void retranslate() override;

    // Parts, for the page and tests.
    VeskoSegmentedControl* modeSwitch() const { return m_mode; }
    DurationEdit* durationField() const { return m_duration; }
    QDateEdit* endDateField() const { return m_endDate; }
    QTimeEdit* endTimeField() const { return m_endTime; }
    QDateEdit* astroDateField() const { return m_astroDate; }
    AstroTimeEdit* astroTimeField() const { return m_astroTime; }
    QLabel* endError() const { return m_endError; }
    QLabel* autoText() const { return m_autoText; }
    std::int64_t rememberedDuration() const { return m_rememberedDuration; }
    QDate rememberedAstroDate() const { return m_rememberedAstroDate; }
    Scheduling::AstroTime rememberedAstroTime() const { return m_rememberedAstroTime; }
    // The count the Auto text is translated with: 1 for one occurrence, the
    // series' occurrences, the largest int for a series without end.
    int autoTextCount() const;

    // The user's changes, as the fields report them.
    void onDurationChanged(std::int64_t seconds);
    void onEndDateChanged(const QDate& date);
    void onEndTimeChanged(const QTime& time);
    void onEndAstroTimeChanged(const Scheduling::AstroTime& time);
    void onModeChanged(int index);

protected:
    void loadEvent(Archive::ObjectId eventId) override;
    void resetDefaults() override;

private:
    void rememberEnd(Archive::ObjectId eventId);
    // The set of the tag the event activates, and the tag after it; -1 when none.
    std::int64_t eventTagSet() const;
    std::int64_t nextTag() const;
    void setOpenPeriodEnd(const QTime& time);
    void showValues(Archive::ObjectId eventId);
    QString autoEndText() const;
    // Why Auto is greyed for an event that recalls a scene.
    static QString autoUnavailableText();
    template <typename Command>
    void push(std::unique_ptr<Command> command);

    ScheduleHelperServices m_services;
    VeskoSubtitleLabel* m_title;
    QDateEdit* m_dayMonth;
    VeskoSegmentedControl* m_mode;
    QLabel* m_endError;
    QStackedWidget* m_modeStack;
    DurationEdit* m_duration;
    QDateEdit* m_endDate;
    QTimeEdit* m_endTime;
    QDateEdit* m_astroDate;
    AstroTimeEdit* m_astroTime;
    QLabel* m_autoText;
    int m_seriesEndType = DurationMode;
    bool m_schedulesTag = false;
    std::int64_t m_rememberedDuration = 0;
    QDate m_rememberedEndDate;
    QDate m_rememberedAstroDate;
    QTime m_rememberedTime;
    Scheduling::AstroTime m_rememberedAstroTime;
};
