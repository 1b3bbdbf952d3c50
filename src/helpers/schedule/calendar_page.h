#pragma once

// The first page of the schedule helper: the project's scheduled events on
// a day, a week and a month view, a month calendar and Today/Previous/Next to
// pick dates, zoom, the filter of tag sets and spaces whose events show, and
// Add, Edit and Delete (for a recurring event: the whole series, one
// occurrence, or an occurrence and every later one). Deleting and dragging
// occurrences change the project at once through undo commands; adding and
// editing are asked of the helper through the signals. How the calendar was
// left (date, view, zoom, scroll positions, filter, splitter) is kept while
// the page is shown and written once when it closes, outside the undo stack.

#include "helpers/helper_page.h"
#include "helpers/schedule/schedule_helper_services.h"
#include "pellin_core/id_set.h"
#include "scheduling/views/event_summary_model.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QLabel;
class QStackedWidget;
class QToolBar;
class CalendarViewState;
class DateMoveActions;
class DeleteEventWidget;
class EditEventWidget;
class EventColourCache;
class EventFilterWidget;
class PlanTransformController;
class PopoverWidgetAction;
class VeskoScheduleColumnView;
class VeskoScheduleGridView;
class VeskoScheduleMouseHandling;
class VeskoSegmentedControl;

namespace Scheduling {
struct EventInstance;
class AbstractRenderer;
class AbstractView;
class CalendarWidget;
class ModelViewHelper;
}

class CalendarPage : public HelperPage
{
    Q_OBJECT

public:
    enum ViewMode { DayMode = 0, WeekMode = 1, MonthMode = 2 };
    // The array of scheduled events holds at most this many.
    static constexpr int EventCapacity = 1000;
    // Zoom In and Out multiply and divide by 1.25.
    static constexpr double ZoomStepPercent = 25.0;
    // Pixels a minute of the day and week views at 100 per cent.
    static constexpr double VerticalScale = 2.0;

    CalendarPage(HelperWidget& helper, const ScheduleHelperServices& services);
    ~CalendarPage() override;

    void retranslate() override;
    void styleChanged() override { reloadIcons(); }
    void reloadIcons();

    QDate currentDate() const;
    // As a click on the month calendar: every view moves to the date.
    void setCurrentDate(const QDate& date);
    ViewMode viewMode() const { return m_mode; }
    // As a click on the view selector.
    void setViewMode(ViewMode mode) { setViewType(int(mode)); }
    void setViewType(int type);
    // Makes the event's tag set or space shown and, when none of its
    // occurrences lies in the shown dates, moves to its first start date.
    void revealEvent(std::uint32_t eventId);
    // Writes the view state when it changed and no helper edit is being
    // recorded (it never belongs to the undo step). True when nothing is left.
    bool storeViewState();

    // Parts, for the helper and tests.
    Scheduling::AbstractView* view(ViewMode mode) const;
    VeskoScheduleColumnView* dayView() const { return m_dayView; }
    VeskoScheduleColumnView* weekView() const { return m_weekView; }
    VeskoScheduleGridView* monthView() const { return m_monthView; }
    VeskoScheduleGridView* monthDayList() const { return m_monthDayList; }
    Scheduling::CalendarWidget* monthCalendar() const { return m_calendar; }
    VeskoSegmentedControl* viewSelector() const { return m_viewSelector; }
    EventFilterWidget* eventFilter() const { return m_filter; }
    DateMoveActions& dateMoves() const { return *m_dateMoves; }
    PlanTransformController& zoom() const { return *m_zoom; }
    const CalendarViewState& viewState() const { return *m_state; }
    EventColourCache& colours() const { return *m_colours; }
    EditEventWidget& editEventWidget() const { return *m_editWidget; }
    DeleteEventWidget& deleteEventWidget() const { return *m_deleteWidget; }
    QAction* newEventAction() const { return m_addAction; }
    QAction* editAction() const { return m_editAction; }
    QAction* editPopoverAction() const;
    QAction* deleteAction() const { return m_deleteAction; }
    QAction* deletePopoverAction() const;
    QAction* deleteShortcutAction() const { return m_deleteShortcut; }
    const Pellin::Bitvector& selectedEvents() const { return m_selection; }
    // Names the days shown on which the sun events the events start or end
    // at do not happen here, and those on which the zone database keeps the
    // site's clocks otherwise than the project's rule; hidden when there is
    // nothing to name.
    QLabel* sunEventNote() const { return m_sunEventNote; }

    // The actions' work, as their buttons do it.
    void deleteSelectedEvents();
    void deleteSelectedInstance();
    void deleteSelectedAndFollowingInstances();
    void editSelectedInstance();

signals:
    void addNewEvent(const QDateTime& start, qint64 seconds);
    void editEvent(std::uint32_t eventId);
    void editEventProperty(std::uint32_t eventId, Scheduling::EventSummaryProperty focus);
    void editEventInstance(std::uint32_t eventId, const QDate& startDate);
    void deleteRecurringEventShortcutActivated(std::uint32_t eventId, const QDate& startDate);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createActions();
    void createWidgets();
    void createZoomController();
    void createViews();
    void setUpView(Scheduling::AbstractView& view, bool compact);
    void setUpColumnView(VeskoScheduleColumnView& view);
    VeskoScheduleMouseHandling* installMouseHandling(Scheduling::AbstractView& view);
    void createMonthCalendar();
    // The day list beside the month shown only where the month keeps room
    // for its labels beside it (at the desktop's larger scale factors the
    // month alone fills the page).
    void fitMonthDayList();
    void createViewSelector();
    void updateSunEventNote();
    void createEventFilter();
    QToolBar* createToolBar();
    void createLayout(QToolBar* toolBar);
    void orderTabStops();
    void restoreViewState();
    void applyStoredScroll();
    void applyViewType(int type);
    void updateZoomActions();
    void updateCalendarCellSize();
    // On a bar too narrow for every word the date and zoom buttons show
    // their icons only, so that Add, Edit and Delete keep their words.
    void fitToolBar();
    void setToolBarWords(bool words);

    // turnPage: a month page turns to the date's month.
    void moveTo(const QDate& date, bool turnPage);
    void refreshDateWidgets(const QDate& date);
    void storeZoomLevel(double level);
    void storeHorizontalScroll(int value);
    void storeVerticalScroll(int value);
    void setTagSetVisible(std::uint32_t id, bool visible);
    void setSpaceVisible(std::uint32_t id, bool visible);

    void selectionChanged(const Pellin::Bitvector& events);
    void updateActions();
    std::optional<std::uint32_t> firstSelectedEvent() const;
    // The first selected occurrence of the first selected event.
    std::optional<Scheduling::EventInstance> firstSelectedOccurrence() const;
    void deleteShortcutActivated();
    void showExceptionDateMessage(std::uint32_t eventId, const QDate& date);
    template <typename Command>
    void push(std::unique_ptr<Command> command);

    ScheduleHelperServices m_services;
    Pellin::Bitvector m_selection;
    QAction* m_addAction = nullptr;
    QAction* m_editAction = nullptr;
    PopoverWidgetAction* m_editPopover = nullptr;
    QAction* m_deleteAction = nullptr;
    PopoverWidgetAction* m_deletePopover = nullptr;
    QAction* m_deleteShortcut = nullptr;
    std::unique_ptr<DateMoveActions> m_dateMoves;
    PlanTransformController* m_zoom = nullptr;
    std::unique_ptr<CalendarViewState> m_state;
    std::unique_ptr<Scheduling::ModelViewHelper> m_helper;
    // Shared by the views' renderers and the filter, so a set keeps its colour in all.
    std::unique_ptr<EventColourCache> m_colours;
    std::unique_ptr<DeleteEventWidget> m_deleteWidget;
    std::unique_ptr<EditEventWidget> m_editWidget;
    VeskoScheduleColumnView* m_dayView = nullptr;
    VeskoScheduleColumnView* m_weekView = nullptr;
    VeskoScheduleGridView* m_monthView = nullptr;
    VeskoScheduleGridView* m_monthDayList = nullptr;
    QWidget* m_monthPage = nullptr;
    QStackedWidget* m_views = nullptr;
    QLabel* m_sunEventNote = nullptr;
    // The days the note was last made for; cleared when the schedule changes.
    std::pair<QDate, QDate> m_sunEventNoteDates;
    Scheduling::CalendarWidget* m_calendar = nullptr;
    VeskoSegmentedControl* m_viewSelector = nullptr;
    EventFilterWidget* m_filter = nullptr;
    QToolBar* m_toolBar = nullptr;
    // The bar's width with every button's words; 0 until measured again.
    int m_wordsWidth = 0;
    ViewMode m_mode = WeekMode;
    // While the page itself moves the scroll bars, their reports are not positions to keep.
    bool m_settingScroll = false;
    bool m_scrollRestored = false;
};
