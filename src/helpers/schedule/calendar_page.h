#pragma once

// The first page of the schedule helper: the project's scheduled events on a
// calendar of day, week and month views, with buttons to step through the
// dates. Dragging an occurrence, or one of its edges, changes the project at
// once through an undo command; drawing a range or double-clicking asks the
// helper to add or edit an event. An occurrence that cannot move where it was
// dropped stays and the page says why, naming the date.

#include "commands/command_services.h"
#include "helpers/helper_page.h"
#include "scheduling/views/event_summary_model.h"

#include <QDate>
#include <QDateTime>

#include <array>
#include <cstdint>
#include <memory>

class QButtonGroup;
class QLabel;
class QStackedWidget;
class QToolButton;
class EventColourCache;
class ScheduleTagSetModel;
class SpaceMetaData;
class UndoFramework;
class VeskoScheduleColumnView;
class VeskoScheduleGridView;
class VeskoScheduleMouseHandling;

namespace Vesko {
class SchedulingEvent;
}

namespace Scheduling {
class AbstractRenderer;
class AbstractView;
class ModelViewHelper;
}

class CalendarPage : public HelperPage
{
    Q_OBJECT

public:
    enum ViewMode { DayMode = 0, WeekMode = 1, MonthMode = 2 };

    CalendarPage(HelperWidget& helper, ScheduleTagSetModel& model, const SpaceMetaData& spaces, UndoFramework& undo,
                 const CommandServices& services);
    ~CalendarPage() override;

    void retranslate() override;

    QDate currentDate() const { return m_date; }
    void setCurrentDate(const QDate& date);
    ViewMode viewMode() const { return m_mode; }
    void setViewMode(ViewMode mode);
    // Makes the event's tag set or space shown and moves to its start date.
    void revealEvent(std::uint32_t eventId);

    Scheduling::AbstractView* view(ViewMode mode) const;
    VeskoScheduleColumnView* dayView() const { return m_dayView; }
    VeskoScheduleColumnView* weekView() const { return m_weekView; }
    VeskoScheduleGridView* monthView() const { return m_monthView; }
    QLabel* messageLabel() const { return m_message; }
    EventColourCache& colours() const { return *m_colours; }

signals:
    void addNewEvent(const QDateTime& start, qint64 seconds);
    void editEvent(std::uint32_t eventId);
    void editEventProperty(std::uint32_t eventId, Scheduling::EventSummaryProperty focus);
    void editEventInstance(std::uint32_t eventId, const QDate& startDate);
    void deleteRecurringEventShortcutActivated(std::uint32_t eventId, const QDate& startDate);

private:
    void buildViews();
    void buildControls();
    VeskoScheduleMouseHandling* installMouseHandling(Scheduling::AbstractView& view);
    std::unique_ptr<Scheduling::AbstractRenderer> makeRenderer(bool compact) const;
    void revealEvents();
    void showTargetOf(const Vesko::SchedulingEvent& event);
    void step(int direction);
    void updateTitle();
    void showFailure(const QString& text);

    ScheduleTagSetModel& m_model;
    UndoFramework& m_undo;
    CommandServices m_services;
    // Shared by the views' renderers, so that a set keeps its colour in all.
    std::unique_ptr<EventColourCache> m_colours;
    std::unique_ptr<Scheduling::ModelViewHelper> m_helper;
    QDate m_date;
    ViewMode m_mode = WeekMode;
    VeskoScheduleColumnView* m_dayView = nullptr;
    VeskoScheduleColumnView* m_weekView = nullptr;
    VeskoScheduleGridView* m_monthView = nullptr;
    QStackedWidget* m_views = nullptr;
    QToolButton* m_today = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    std::array<QToolButton*, 3> m_modeButtons{};
    QButtonGroup* m_modeGroup = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
};
