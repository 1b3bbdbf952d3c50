/*
 * Shows the schedule as a day, week or month view beside a small month calendar and an event
 * filter, and turns actions, keys and mouse gestures into undo commands or signals. The views
 * share one model helper, which holds the current date and the selected occurrences. Date changes
 * run through moveTo, which keeps the state, the calendar, the arrows and the views together. View
 * type, zoom, scroll and filter are kept in a view state, applied at construction and written when
 * the page hides or goes. Blocked signals and a scroll flag keep the linked controls from calling
 * each other in circles.
 */
#include "helpers/schedule/calendar_page.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_services.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "commands/add_or_remove_exceptions_command.h"
#include "commands/remove_scheduled_event_command.h"
#include "commands/remove_scheduled_events_command.h"
#include "commands/schedule_commands.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "helpers/schedule/calendar_view_state.h"
#include "helpers/schedule/date_move_actions.h"
#include "helpers/schedule/delete_event_widget.h"
#include "helpers/schedule/edit_event_widget.h"
#include "helpers/schedule/event_filter_widget.h"
#include "helpers/schedule/sun_event_note.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/project_arrays.h"
#include "model/core/scheduling_event.h"
#include "models/event_colour_cache.h"
#include "models/schedule_tag_set_model.h"
#include "operations/tag_owned_event.h"
#include "pellin_core/date_formats.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/popover_widget_action.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "schedule_views/calendar/month_select_navigation_bar.h"
#include "schedule_views/model_view_helper.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/occurrence_expansion.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/vesko_segmented_control.h"
#include "widgets/vesko_calendar_widget_renderer.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"
#include "widgets/vesko_schedule_mouse_handling.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Where the day and week views open when no position was kept: the working day.
constexpr int FirstShownMinute = 7 * 60;

// Ctrl with the equals key counts too, since on many keyboards plus sits on that key and would
// need Shift.
bool isZoomInKey(const QKeyEvent& key)
{
    return key.matches(QKeySequence::ZoomIn)
        || (key.key() == Qt::Key_Equal && (key.modifiers() & Qt::ControlModifier));
}

// The widgets of `block` that take the focus, in the window's focus chain
// order: the block itself and its descendants, but not one that forwards
// the focus to another (a spin box to its own text), which Tab passes by.
// (The chain can only be set between widgets that take the focus.)
QList<QWidget*> chainOf(QWidget& block)
{
    const auto takesFocus = [](const QWidget& widget) {
        return widget.focusPolicy() != Qt::NoFocus && !widget.focusProxy();
    };
    QList<QWidget*> chain;
    if (takesFocus(block))
        chain.append(&block);
    // The chain is a ring over the window's widgets: bounded by their number.
    const qsizetype most = block.window()->findChildren<QWidget*>().size() + 1;
    // Walks the whole ring and picks out the block's own descendants, because widgets of other
    // blocks may stand between them.
    QWidget* at = &block;
    for (qsizetype step = 0; step < most; ++step) {
        at = at->nextInFocusChain();
        if (!at || at == &block)
            break;
        if (block.isAncestorOf(at) && takesFocus(*at))
            chain.append(at);
    }
    return chain;
}

// An archive that cannot give the count is treated as holding no events.
std::uint32_t eventCount()
{
    try {
        return Archive::getArrayObjectCount(ProjectArrays::Schedule, 0);
    } catch (const Archive::archive_exception&) {
        return 0;
    }
}

// Each view gets a renderer of its own, but all of them point to the page's one colour cache,
// which therefore has to outlive the views.
std::unique_ptr<Scheduling::AbstractRenderer> makeRenderer(EventColourCache* colours, bool compact)
{
    auto renderer = std::make_unique<VeskoScheduleRenderer>(colours);
    // The month's cells have room for one line an event.
    renderer->compactItems = compact ? 1 : 0;
    return renderer;
}

} // namespace

CalendarPage::CalendarPage(HelperWidget& helper, const ScheduleHelperServices& services)
    : HelperPage(helper),
      m_services(services),
      m_selection(EventCapacity),
      m_dateMoves(std::make_unique<DateMoveActions>(services.currentDay())),
      m_state(std::make_unique<CalendarViewState>(services.currentDay())),
      m_colours(std::make_unique<EventColourCache>(services.spaceMetaData)),
      m_deleteWidget(std::make_unique<DeleteEventWidget>()),
      m_editWidget(std::make_unique<EditEventWidget>())
{
    setObjectName(QStringLiteral("calendarPage"));
    setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    // The calendar shows the filter this page keeps, not one stored earlier.
    m_services.model.setVisibleTagSets(m_state->values().getVisibleTagSets());
    m_services.model.setVisibleSpaces(m_state->values().getVisibleSpaces());
    // The tool bar made in createWidgets takes these actions, so they must exist by then. The
    // views likewise register with m_helper, which is why it is made in between.
    createActions();
    m_helper = std::make_unique<Scheduling::ModelViewHelper>(&m_services.model);
    // The month holds the week and the day: switching views keeps the
    // occurrences, and only the view shown is filled again.
    m_helper->setWindowSpansHiddenViews(true);
    createWidgets();
    connect(&m_services.model, &Scheduling::AbstractModel::scheduleChanged, this, [this] {
        // Forgets the days last reported. Otherwise updateSunEventNote would find the same span
        // and return, though the events in it have changed.
        m_sunEventNoteDates = {};
        updateSunEventNote();
    });
    reloadIcons();
    // Needs the widgets in place: it sets the date, view, zoom and scroll bars they show.
    restoreViewState();
    updateActions();
    retranslate();
}

CalendarPage::~CalendarPage()
{
    // Done while everything still stands, as it reads the view state and the owning helper's undo
    // manager.
    storeViewState();
    // The focus goes with the page: a focused control hidden as the page's
    // children go would hand it on along the chain, to a control whose
    // model reads a member already gone.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    // The views go with the page's children; the helper lets go of them
    // first, and their renderers paint with the colours until they go.
    m_helper.reset();
    delete m_views;
    // The filter's lists read the view state, which goes before the children.
    delete m_filter;
}

// Rebuilds the note above the views for the span now shown, and hides the label when there is
// nothing to say. Reading the archive for each call would be wasteful, so an unchanged span
// returns early; whoever changes the events must clear m_sunEventNoteDates first.
void CalendarPage::updateSunEventNote()
{
    // The days the shown view shows (not the model's window, which spans the
    // month around a week), and the sun events of every event that runs in
    // them.
    const Scheduling::AbstractView* shown = view(m_mode);
    const QDate from = shown ? shown->firstDate() : QDate();
    const QDate to = shown ? shown->lastDate() : QDate();
    // A step that refilled the model has said so already.
    if (m_sunEventNoteDates == std::pair{from, to})
        return;
    m_sunEventNoteDates = {from, to};
    QString text;
    if (from.isValid() && to.isValid()) {
        std::vector<Scheduling::AstroType> types;
        Archive::ArrayIterator it;
        try {
            it = Archive::getIterator(Vesko::SchedulingEvent::_getArrayId(), 0);
        } catch (const Archive::archive_exception&) {
            return; // a project without a schedule has no note to give
        }
        while (it.next()) {
            const Archive::ConstObjectPtr<Vesko::SchedulingEvent> event = it.getAs<Vesko::SchedulingEvent>();
            if (!event)
                continue;
            const Scheduling::Extent& extent = event->getFirstExtent();
            const QDate until = event->getRecurrenceEnd().getEndDate();
            // A single event is judged by its start day. A recurring one runs to its recurrence
            // end, and an invalid end means no limit, so the test below does not rule it out on
            // that side.
            const QDate last = event->getRule().isRecurring() ? until : extent.getStartDate();
            // For a span of days 10 to 16, a single event on day 9 is skipped and so is a series
            // that starts on day 17, while an endless series begun long before is kept.
            if (extent.getStartDate() > to || (last.isValid() && last < from))
                continue;
            // The types gather in one list over the events, so the gaps are worked out once, after
            // the loop.
            appendSunEventTypes(extent, types);
        }
        const SunEventGapsNote gapsNote = daysWithoutSunEventsNote(types, from, to, m_services.cities());
        QString gaps = gapsNote.text;
        if (gapsNote.days == 1)
            gaps += QLatin1Char(' ') + tr("Events at those times do not take place on that day.");
        else if (gapsNote.days > 1)
            gaps += QLatin1Char(' ') + tr("Events at those times do not take place on those days.");
        text = joinedNote({scheduleLocationNote(), scheduleClockNote(from, to, m_services.cities()), gaps});
    }
    m_sunEventNote->setText(text);
    m_sunEventNote->setVisible(!text.isEmpty());
}

// ---- actions ----

void CalendarPage::createActions()
{
    m_addAction = new QAction(this);
    m_addAction->setObjectName(QStringLiteral("newEventAction"));
    connect(m_addAction, &QAction::triggered, this, [this] { emit addNewEvent(QDateTime(), 0); });
    m_editAction = new QAction(this);
    m_editAction->setObjectName(QStringLiteral("editEventAction"));
    connect(m_editAction, &QAction::triggered, this, [this] {
        if (const auto first = firstSelectedEvent())
            emit editEvent(*first);
    });
    m_editPopover = new PopoverWidgetAction(m_editWidget.get(), this);
    m_editPopover->setObjectName(QStringLiteral("editEventPopoverAction"));
    m_editPopover->setPlacement(Qt::TopEdge);
    m_deleteAction = new QAction(this);
    m_deleteAction->setObjectName(QStringLiteral("deleteEventAction"));
    connect(m_deleteAction, &QAction::triggered, this, &CalendarPage::deleteSelectedEvents);
    m_deletePopover = new PopoverWidgetAction(m_deleteWidget.get(), this);
    m_deletePopover->setObjectName(QStringLiteral("deleteEventPopoverAction"));
    m_deletePopover->setPlacement(Qt::TopEdge);
    m_deleteShortcut = new QAction(this);
    m_deleteShortcut->setObjectName(QStringLiteral("deleteShortcutAction"));
    // Backspace is accepted beside Delete, as some keyboards have no separate Delete key.
    m_deleteShortcut->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // Works while the focus is on the page or a widget inside it, and leaves the key alone
    // elsewhere in the window.
    m_deleteShortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An action's shortcut acts through the widget it was added to; this one is in no tool bar or
    // menu.
    addAction(m_deleteShortcut);
    connect(m_deleteShortcut, &QAction::triggered, this, &CalendarPage::deleteShortcutActivated);

    connect(m_editWidget->editSeriesAction(), &QAction::triggered, this, [this] {
        if (const auto first = firstSelectedEvent())
            emit editEvent(*first);
    });
    connect(m_editWidget->editInstanceAction(), &QAction::triggered, this, &CalendarPage::editSelectedInstance);
    connect(m_deleteWidget->deleteSeriesAction(), &QAction::triggered, this, &CalendarPage::deleteSelectedEvents);
    connect(m_deleteWidget->deleteInstanceAction(), &QAction::triggered, this, &CalendarPage::deleteSelectedInstance);
    connect(m_deleteWidget->deleteFollowingAction(), &QAction::triggered, this,
            &CalendarPage::deleteSelectedAndFollowingInstances);
}

QAction* CalendarPage::editPopoverAction() const
{
    return m_editPopover;
}

QAction* CalendarPage::deletePopoverAction() const
{
    return m_deletePopover;
}

// Brings the actions in line with the selection. Edit and Delete each exist twice, as a plain
// action and as a popover offering series or instance, and one of each pair is visible at a time.
// The first selected event decides which: with a recurring event 4 and a single event 9 selected,
// the popovers show.
void CalendarPage::updateActions()
{
    // Ids are limited to the capacity the selection set is sized for, so no event can be added
    // once that many exist.
    m_addAction->setEnabled(eventCount() < std::uint32_t(EventCapacity));
    const std::size_t selected = m_selection.count();
    m_editAction->setEnabled(selected == 1);
    m_editPopover->setEnabled(selected == 1);
    m_deleteAction->setEnabled(selected >= 1);
    m_deletePopover->setEnabled(selected >= 1);
    m_deleteShortcut->setEnabled(selected >= 1);
    Archive::ConstObjectPtr<Vesko::SchedulingEvent> event;
    // An event deleted since it was selected is not found. It then counts as not recurring, and
    // the plain actions show.
    if (const auto first = firstSelectedEvent())
        event = Archive::findCommittedObject<Vesko::SchedulingEvent>(*first);
    const bool recurring = event && event->getRule().isRecurring();
    m_editPopover->setVisible(recurring);
    m_deletePopover->setVisible(recurring);
    m_editAction->setVisible(!recurring);
    m_deleteAction->setVisible(!recurring);
    m_deleteWidget->setGeneratedByTagRules(event && isTagScheduleEvent(*event));
}

// The selection is a set of ids, so "first" is the lowest id, not the earliest in time or the one
// clicked first.
std::optional<std::uint32_t> CalendarPage::firstSelectedEvent() const
{
    const std::size_t first = m_selection.find_first();
    if (first == Pellin::Bitvector::npos)
        return std::nullopt;
    return std::uint32_t(first);
}

// Narrows the selection to one day of a series: among the selected occurrences of the first event,
// the smallest by the occurrences' own ordering. The result is a copy, so it does not depend on
// the pointers the helper hands out.
std::optional<Scheduling::EventInstance> CalendarPage::firstSelectedOccurrence() const
{
    const auto event = firstSelectedEvent();
    if (!event)
        return std::nullopt;
    std::optional<Scheduling::EventInstance> first;
    for (const Scheduling::EventInstance* occurrence : m_helper->selectedOccurrences()) {
        // Occurrences of other selected events are skipped, so the result always belongs to the
        // event firstSelectedEvent names.
        if (occurrence && occurrence->eventId == *event && (!first || *occurrence < *first))
            first = *occurrence;
    }
    return first;
}

void CalendarPage::selectionChanged(const Pellin::Bitvector& events)
{
    m_selection = events;
    // A view may send a shorter set; it is widened so that it again covers the full range of event
    // ids.
    if (m_selection.size() < std::size_t(EventCapacity))
        m_selection.resize(EventCapacity);
    updateActions();
}

// One way to the undo stack for each command type. A null command is dropped here, so callers can
// pass on what a make function returns without testing it.
template <typename Command>
void CalendarPage::push(std::unique_ptr<Command> command)
{
    if (command)
        m_services.undo.push(command);
}

// Collects the ids before any command is pushed, since a deletion can change m_selection through
// the views. One id takes the command for a single event, several take one joint command and so a
// single push, and none does nothing.
void CalendarPage::deleteSelectedEvents()
{
    std::vector<std::uint32_t> ids;
    for (std::size_t id = m_selection.find_first(); id != Pellin::Bitvector::npos; id = m_selection.find_next(id))
        ids.push_back(std::uint32_t(id));
    if (ids.size() == 1)
        push(std::make_unique<RemoveScheduledEventCommand>(m_services.commands, ids.front()));
    else if (ids.size() > 1)
        push(std::make_unique<RemoveScheduledEventsCommand>(m_services.commands, std::move(ids)));
}

// Takes one day out of a series. The occurrence is named by its series date, the day the
// recurrence rule gives it.
void CalendarPage::deleteSelectedInstance()
{
    const auto occurrence = firstSelectedOccurrence();
    if (!occurrence)
        return;
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(occurrence->eventId);
    if (!event)
        return;
    // A tag's own schedule is the tag's to shorten or move: leave out the day only.
    if (isTagScheduleEvent(*event)) {
        // Both ends of the range are the same date, which leaves out that one day.
        push(std::make_unique<AddOrRemoveExceptionsCommand>(
            m_services.commands, occurrence->eventId,
            Scheduling::DateRange{occurrence->seriesDate, occurrence->seriesDate}, true));
        return;
    }
    push(makeDeleteEventInstanceCommand(m_services.commands, occurrence->eventId, occurrence->seriesDate));
}

void CalendarPage::deleteSelectedAndFollowingInstances()
{
    // Unlike deleteSelectedInstance, this makes no difference for a tag's own schedule.
    if (const auto occurrence = firstSelectedOccurrence())
        push(makeDeleteFutureEventInstancesCommand(m_services.commands, occurrence->eventId, occurrence->seriesDate));
}

void CalendarPage::editSelectedInstance()
{
    if (const auto occurrence = firstSelectedOccurrence())
        emit editEventInstance(occurrence->eventId, occurrence->seriesDate);
}

// A key press has no popover to choose from. For a recurring event it therefore deletes nothing
// itself and signals the event and day, leaving the choice to the receiver; a single event is
// deleted at once.
void CalendarPage::deleteShortcutActivated()
{
    const auto first = firstSelectedEvent();
    if (!first)
        return;
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(*first);
    if (event && event->getRule().isRecurring()) {
        if (const auto occurrence = firstSelectedOccurrence())
            emit deleteRecurringEventShortcutActivated(occurrence->eventId, occurrence->seriesDate);
        // Returns even when no occurrence was found, so that the key does not fall through to
        // deleting the whole series.
        return;
    }
    deleteSelectedEvents();
}

void CalendarPage::showExceptionDateMessage(std::uint32_t eventId, const QDate& date)
{
    const QVariant answer = showMessage(
        tr("You cannot modify an event instance to begin on an exception date"),
        tr("%1 is marked as an exception for this event. Please edit the recurrence exceptions for this event "
           "series and then try again.")
            .arg(QLocale().toString(date, Pellin::shortDateFormat())),
        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
         HelperChoice{tr("Edit event recurrence"), QString(), HelperChoiceKind::Accept, true}});
    // The answer is the value of the button pressed: false for Cancel, true for the other. An
    // invalid answer also converts to false and changes nothing.
    if (answer.toBool())
        emit editEventProperty(eventId, Scheduling::EventSummaryProperty::Recurrence);
}

// ---- widgets ----

void CalendarPage::createWidgets()
{
    // The order matters: the column views take the zoom controller, the tool bar takes the zoom
    // actions and the view selector, and the layout takes all the finished parts.
    createZoomController();
    createViews();
    createViewSelector();
    createMonthCalendar();
    createEventFilter();
    createLayout(createToolBar());
}

void CalendarPage::createZoomController()
{
    m_zoom = new PlanTransformController(this);
    m_zoom->setZoomStep(ZoomStepPercent);
    // The page's keys zoom (see event()); the actions' own shortcuts would zoom twice.
    for (QAction* action : {m_zoom->getZoomInAction(), m_zoom->getZoomOutAction()})
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(m_zoom, &PlanTransformController::zoomLevelChanged, this, [this](double level) { storeZoomLevel(level); });
    // A new zoom level moves the scroll positions of the shown view. They are stored here as well,
    // which also carries them to the other column view. The month view has no zoom controller, so
    // it is left out.
    connect(m_zoom, &PlanTransformController::zoomLevelChanged, this, [this] {
        if (m_mode == MonthMode)
            return;
        Scheduling::AbstractView* shown = view(m_mode);
        storeHorizontalScroll(shown->horizontalScrollBar()->value());
        storeVerticalScroll(shown->verticalScrollBar()->value());
    });
}

// The setup common to the views: joins one to the shared helper, lets its selection drive the
// actions, and gives it a renderer and a mouse handler.
void CalendarPage::setUpView(Scheduling::AbstractView& view, bool compact)
{
    view.setFrameShape(QFrame::NoFrame);
    view.setContentsMargins(0, 0, 0, 0);
    view.setMouseTracking(true);
    m_helper->addView(&view);
    connect(&view, &Scheduling::AbstractView::selectionChanged, this, &CalendarPage::selectionChanged);
    view.setRenderer(makeRenderer(m_colours.get(), compact));
    installMouseHandling(view);
}

void CalendarPage::setUpColumnView(VeskoScheduleColumnView& view)
{
    setUpView(view, false);
    view.useDayAndDateHeader();
    view.setVerticalPixelsPerUnit(VerticalScale);
    view.setZoomController(m_zoom);
    // The day and week views share one stored position, and the view on screen decides it. A
    // hidden view's bar may move when its range changes, and that must not replace the position.
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, &view](int value) {
        if (view.isVisible())
            storeHorizontalScroll(value);
    });
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, [this, &view](int value) {
        if (view.isVisible())
            storeVerticalScroll(value);
    });
}

// Gives the view its own mouse handler and passes the handler's requests on as the page's signals.
// The view owns the handler; the pointer returned is good for as long as the view keeps it.
VeskoScheduleMouseHandling* CalendarPage::installMouseHandling(Scheduling::AbstractView& view)
{
    auto handling = std::make_unique<VeskoScheduleMouseHandling>(m_services.undo, m_services.commands);
    // Taken before ownership moves away, as the connections and the return value still need it.
    VeskoScheduleMouseHandling* handler = handling.get();
    connect(handler, &VeskoScheduleMouseHandling::addNewEvent, this, &CalendarPage::addNewEvent);
    connect(handler, &VeskoScheduleMouseHandling::editEvent, this, &CalendarPage::editEvent);
    // The message waits for the user: shown once the gesture is over.
    const auto refused = [this](std::uint32_t eventId, const QDate& date) {
        QMetaObject::invokeMethod(
            this, [this, eventId, date] { showExceptionDateMessage(eventId, date); }, Qt::QueuedConnection);
    };
    connect(handler, &VeskoScheduleMouseHandling::moveInstanceFailed, this, refused);
    connect(handler, &VeskoScheduleMouseHandling::modifyInstanceStartFailed, this, refused);
    // setMouseHandler is handed a named pointer of the base type, so the concrete one is converted
    // first.
    std::unique_ptr<Scheduling::MouseHandler> owned = std::move(handling);
    view.setMouseHandler(owned);
    return handler;
}

void CalendarPage::createViews()
{
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("calendarViews"));
    m_views->setContentsMargins(0, 0, 0, 0);

    m_dayView = new VeskoScheduleColumnView(m_views);
    m_dayView->setObjectName(QStringLiteral("calendarDayView"));
    // The two column views are the same class; the date mapper makes one show a day and the other
    // a full week.
    m_dayView->setDateMapper(std::make_unique<Scheduling::DayDateMapper>());
    setUpColumnView(*m_dayView);
    m_weekView = new VeskoScheduleColumnView(m_views);
    m_weekView->setObjectName(QStringLiteral("calendarWeekView"));
    m_weekView->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    setUpColumnView(*m_weekView);

    m_monthPage = new QWidget(m_views);
    m_monthPage->setObjectName(QStringLiteral("calendarMonthPage"));
    // Released from the unique_ptr because the Qt parent takes over: the layout below keeps the
    // view as a child of the month page.
    m_monthView = VeskoScheduleGridView::createMonthView(m_monthPage).release();
    m_monthView->setObjectName(QStringLiteral("calendarMonthView"));
    setUpView(*m_monthView, true);
    m_monthView->mouseHandler().setSnapToItems(false);
    // Fetches the handler setUpView has just installed, to reach a signal the base type does not
    // offer.
    auto* monthHandler = dynamic_cast<VeskoScheduleMouseHandling*>(&m_monthView->mouseHandler());
    // Passes false, so that a click on a neighbouring month's day selects it without turning the
    // page.
    connect(monthHandler, &VeskoScheduleMouseHandling::dateSelected, this,
            [this](const QDate& date) { moveTo(date, false); });
    m_monthDayList = VeskoScheduleGridView::createDayView(m_monthPage).release();
    m_monthDayList->setObjectName(QStringLiteral("calendarMonthDayList"));
    setUpView(*m_monthDayList, false);
    // The list beside the month shows events and lets them be selected, but does not change them.
    m_monthDayList->mouseHandler().setEditable(false);
    m_monthDayList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (Scheduling::AbstractView* grid : {static_cast<Scheduling::AbstractView*>(m_monthView),
                                           static_cast<Scheduling::AbstractView*>(m_monthDayList)}) {
        // The month grid and its day list can be on screen together, so a selection made in one is
        // carried over to the other views.
        connect(grid, &Scheduling::AbstractView::selectionChanged, this,
                [this, grid] { m_helper->selectInViews(grid->selectedOccurrences()); });
    }
    auto* month = new QHBoxLayout(m_monthPage);
    month->setContentsMargins(0, 0, 0, 0);
    month->addWidget(m_monthView, 1);
    month->addWidget(m_monthDayList, 0);
    // A resize of the month page is what decides whether the day list still fits; see eventFilter.
    m_monthPage->installEventFilter(this);

    // applyViewType uses the mode's number as the stack index, so the pages must be added in the
    // order day, week, month.
    m_views->addWidget(m_dayView);
    m_views->addWidget(m_weekView);
    m_views->addWidget(m_monthPage);
}

void CalendarPage::createViewSelector()
{
    m_viewSelector = new VeskoSegmentedControl(this);
    m_viewSelector->setObjectName(QStringLiteral("viewSelector"));
    // Added in mode order for the same reason: the segment's index is used as the view type. The
    // texts come from retranslate.
    for (int type = DayMode; type <= MonthMode; ++type)
        m_viewSelector->addSegment(QString(), type);
    connect(m_viewSelector, &SegmentedControl::clicked, this, [this](int index) { setViewType(index); });
}

void CalendarPage::createMonthCalendar()
{
    m_calendar = new Scheduling::CalendarWidget(std::make_unique<Scheduling::Calendar::MonthSelectNavigationBar>(),
                                                this);
    m_calendar->setObjectName(QStringLiteral("monthCalendar"));
    m_calendar->setContentsMargins(0, 0, 0, 0);
    m_calendar->setMargins(QMargins(10, 10, 10, 10));
    m_calendar->setHeaderStyle(1);
    m_calendar->setMouseTracking(true);
    m_calendar->setRenderer(std::make_unique<VeskoCalendarWidgetRenderer>());
    m_calendar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    updateCalendarCellSize();
    // Both the calendar and the arrows turn the page. refreshDateWidgets blocks their signals when
    // it sets them, or each would call moveTo again.
    connect(m_calendar, &Scheduling::CalendarWidget::selectionChanged, this,
            [this] { moveTo(m_calendar->selectedDate(), true); });
    connect(m_dateMoves.get(), &DateMoveActions::dateSelected, this, [this](const QDate& date) { moveTo(date, true); });
}

void CalendarPage::createEventFilter()
{
    // Made without a parent; createLayout places it in the page, which then becomes its parent. It
    // keeps references to the colours and the view state.
    m_filter = new EventFilterWidget(m_services.tags, m_services.spaces, *m_colours, *m_state);
    connect(m_filter, &EventFilterWidget::tagSetVisibilityChanged, this, &CalendarPage::setTagSetVisible);
    connect(m_filter, &EventFilterWidget::spaceVisibilityChanged, this, &CalendarPage::setSpaceVisible);
}

QToolBar* CalendarPage::createToolBar()
{
    const auto spacer = [] {
        auto* blank = new QWidget;
        blank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        return blank;
    };
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("calendarToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(m_dateMoves->action(DateMoveActions::Previous));
    bar->addAction(m_dateMoves->action(DateMoveActions::Today));
    bar->addAction(m_dateMoves->action(DateMoveActions::Next));
    // Two expanding blanks, one on each side, hold the zoom actions and view selector between the
    // date arrows and the event actions.
    bar->addWidget(spacer());
    bar->addAction(m_zoom->getZoomInAction());
    bar->addAction(m_zoom->getZoomOutAction());
    bar->addWidget(m_viewSelector);
    bar->addWidget(spacer());
    for (QAction* action : {m_addAction, m_editAction, static_cast<QAction*>(m_editPopover), m_deleteAction,
                            static_cast<QAction*>(m_deletePopover)})
        bar->addAction(action);
    // Set before the event filter is installed, since eventFilter compares the watched object with
    // it.
    m_toolBar = bar;
    bar->installEventFilter(this);
    return bar;
}

// Shows or hides the words of the arrow and zoom buttons, the four whose icons can stand alone.
// The other buttons keep theirs. A button already in the wanted style is not touched, which avoids
// laying out the bar again for nothing.
void CalendarPage::setToolBarWords(bool words)
{
    const Qt::ToolButtonStyle style = words ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QAction* action : {m_dateMoves->action(DateMoveActions::Previous), m_dateMoves->action(DateMoveActions::Next),
                            m_zoom->getZoomInAction(), m_zoom->getZoomOutAction()})
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
            button && button->toolButtonStyle() != style)
            button->setToolButtonStyle(style);
}

// Drops the words when the bar is too narrow for them. With a measured width of 820, a bar 819
// wide shows icons and one 820 wide shows words.
void CalendarPage::fitToolBar()
{
    // A font change can arrive while the page is still being built, before there is a tool bar.
    if (!m_toolBar)
        return;
    // Zero means not measured yet. The words have to be on while measuring, or the width of the
    // icons alone would be taken as the limit. Callers reset it to zero when the font, style or
    // language changes.
    if (m_wordsWidth <= 0) {
        setToolBarWords(true);
        m_wordsWidth = m_toolBar->sizeHint().width();
    }
    setToolBarWords(m_toolBar->width() >= m_wordsWidth);
}

void CalendarPage::createLayout(QToolBar* toolBar)
{
    auto* left = new QVBoxLayout;
    left->addWidget(m_calendar, 0);
    left->addWidget(m_filter, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(toolBar, 0);
    m_sunEventNote = new QLabel(this);
    m_sunEventNote->setObjectName(QStringLiteral("calendarSunEventNote"));
    m_sunEventNote->setWordWrap(true);
    m_sunEventNote->setVisible(false);
    right->addWidget(m_sunEventNote, 0);
    right->addWidget(m_views, 0);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(left, 0);
    // The left column keeps the width it asks for, and the calendar side takes the rest.
    page->addLayout(right, 1);
}

void CalendarPage::orderTabStops()
{
    // Tab reads the page column by column, as it is laid out: the month
    // calendar and the event filter on the left, then the tool bar and the
    // calendar views on the right. The views are made first (the other
    // parts follow them), so they led the chain, before the calendar above
    // and to their left, and the filter, added to the page last, ended it.
    QWidget* previous = nullptr;
    // The blocks are linked end to end: the last stop of one becomes the predecessor of the first
    // stop of the next, while the order inside each block stays as it was.
    for (QWidget* block : {static_cast<QWidget*>(m_calendar), static_cast<QWidget*>(m_filter),
                           static_cast<QWidget*>(m_toolBar), static_cast<QWidget*>(m_views)})
        for (QWidget* stop : chainOf(*block)) {
            if (previous)
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
}

// Sets icons on actions and on the calendar's own navigation bar, so it runs after both are made.
// The arrows are drawn for the current style and pixel ratio.
void CalendarPage::reloadIcons()
{
    const auto [previous, next] =
        Icons::leftRightArrowIcons(QStyle::PM_SmallIconSize, style(), devicePixelRatioF());
    m_dateMoves->setIcons(previous, next);
    if (Scheduling::Calendar::NavigationBar* bar = m_calendar ? m_calendar->navigationBar() : nullptr) {
        bar->previousAction()->setIcon(previous);
        bar->nextAction()->setIcon(next);
    }
    const std::vector<Icons::Variant> modes{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_zoom->getZoomInAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_in"), modes));
    m_zoom->getZoomOutAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_out"), modes));
    m_addAction->setIcon(Icons::loadIcon(QStringLiteral("add"), modes));
    for (QAction* action : {m_editAction, static_cast<QAction*>(m_editPopover)})
        action->setIcon(Icons::loadIcon(QStringLiteral("edit"), modes));
    for (QAction* action : {m_deleteAction, static_cast<QAction*>(m_deletePopover)})
        action->setIcon(Icons::loadIcon(QStringLiteral("delete"), modes));
}

void CalendarPage::retranslate()
{
    setActionText(m_addAction, tr("Add..."), tr("Create a new event"));
    // The plain action and its popover twin get the same words, so the button looks alike
    // whichever of them is visible.
    for (QAction* action : {m_editAction, static_cast<QAction*>(m_editPopover)})
        setActionText(action, tr("Edit..."), tr("Configure the selected event"));
    for (QAction* action : {m_deleteAction, static_cast<QAction*>(m_deletePopover)})
        setActionText(action, tr("Delete"), tr("Remove the selected event"));
    m_dateMoves->retranslate();
    m_zoom->retranslate();
    m_viewSelector->setAccessibleName(tr("Calendar view"));
    m_viewSelector->setSegmentText(DayMode, tr("Day"));
    m_viewSelector->setSegmentText(WeekMode, tr("Week"));
    m_viewSelector->setSegmentText(MonthMode, tr("Month"));
    // Other words take other room.
    m_wordsWidth = 0;
    // Called directly, because a change of words need not resize the bar, and without a resize
    // eventFilter would not call it.
    fitToolBar();
}

void CalendarPage::updateCalendarCellSize()
{
    // Also reached from a font change, which may come before the calendar exists.
    if (m_calendar)
        m_calendar->setCellSize(VeskoCalendarWidgetRenderer::cellSize(font()));
}

// ---- views, dates, zoom ----

Scheduling::AbstractView* CalendarPage::view(ViewMode mode) const
{
    switch (mode) {
    case DayMode:
        return m_dayView;
    case WeekMode:
        return m_weekView;
    case MonthMode:
        return m_monthView;
    }
    return nullptr;
}

// The path for a user's choice: it applies the view and records it in the state. restoreViewState
// calls applyViewType directly, since what it applies came from the state.
void CalendarPage::setViewType(int type)
{
    if (type < DayMode || type > MonthMode)
        return;
    applyViewType(type);
    updateZoomActions();
    m_state->setViewType(std::uint8_t(type));
}

void CalendarPage::applyViewType(int type)
{
    // Set first, because the sun event note at the end asks for the view of the current mode.
    m_mode = ViewMode(type);
    {
        // The selector is moved here to match the mode; its signals stay blocked for that moment
        // so they cannot start another change.
        const QSignalBlocker blocker(m_viewSelector);
        m_viewSelector->setCurrentIndex(type);
    }
    m_views->setCurrentIndex(type);
    m_dateMoves->setUnit(type);
    // The day and week views may have been hidden until now, so their bars are put at the kept
    // position again. The month view has none.
    if (type != MonthMode)
        applyStoredScroll();
    updateSunEventNote();
}

void CalendarPage::updateZoomActions()
{
    // Zooming is off in the month view, and each direction is off once its limit is reached.
    // keyPressEvent relies on these states too.
    const bool zooms = m_mode != MonthMode;
    m_zoom->getZoomInAction()->setEnabled(zooms && m_zoom->getZoom() < m_zoom->getMaximumZoom());
    m_zoom->getZoomOutAction()->setEnabled(zooms && m_zoom->getZoom() > m_zoom->getMinimumZoom());
}

QDate CalendarPage::currentDate() const
{
    return m_helper->currentDate();
}

void CalendarPage::setCurrentDate(const QDate& date)
{
    moveTo(date, true);
}

// The one way to change the date. An invalid date is dropped before it can reach the state or the
// widgets.
void CalendarPage::moveTo(const QDate& date, bool turnPage)
{
    if (!date.isValid())
        return;
    // The small calendar and the arrows follow first, then the views.
    refreshDateWidgets(date);
    // A month page turns to the month of a date from the arrows or the
    // calendar; a click on a neighbouring month's day in the grid keeps it.
    if (turnPage)
        m_helper->showDate(date);
    else
        m_helper->setDate(date);
    // A step within the window refills no model: the note follows the days shown.
    updateSunEventNote();
}

void CalendarPage::refreshDateWidgets(const QDate& date)
{
    m_state->setDate(date);
    {
        // Without the blocker, selecting the date would signal selectionChanged and call moveTo
        // from within moveTo.
        const QSignalBlocker blocker(m_calendar);
        m_calendar->setSelectedDate(date);
        m_calendar->showMonthOf(date);
    }
    const QSignalBlocker blocker(m_dateMoves.get());
    m_dateMoves->setDate(date);
}

void CalendarPage::storeZoomLevel(double level)
{
    m_state->setZoom(level);
}

// Records the position and gives it to both column views, so switching between day and week keeps
// the place.
void CalendarPage::storeHorizontalScroll(int value)
{
    if (m_settingScroll)
        return;
    m_state->setHorizontalScroll(value);
    // Setting the bars fires valueChanged, which leads back here. While the flag is on those calls
    // return, so a bar that clamps the value to a shorter range cannot overwrite the one just
    // stored.
    m_settingScroll = true;
    for (VeskoScheduleColumnView* columns : {m_dayView, m_weekView})
        columns->horizontalScrollBar()->setValue(value);
    m_settingScroll = false;
}

void CalendarPage::storeVerticalScroll(int value)
{
    if (m_settingScroll)
        return;
    m_state->setVerticalScroll(value);
    // The same guard as for the horizontal bars; the flag is shared, so neither direction stores
    // while the other is being set.
    m_settingScroll = true;
    for (VeskoScheduleColumnView* columns : {m_dayView, m_weekView})
        columns->verticalScrollBar()->setValue(value);
    m_settingScroll = false;
}

// Three places hold the filter: the state that is saved, the model that hides events and the check
// marks. The marks are refreshed here because revealEvent also calls this, without a click in the
// filter.
void CalendarPage::setTagSetVisible(std::uint32_t id, bool visible)
{
    m_state->setTagSetVisible(id, visible);
    m_services.model.setTagSetVisible(id, visible);
    m_filter->refreshChecks();
}

void CalendarPage::setSpaceVisible(std::uint32_t id, bool visible)
{
    m_state->setSpaceVisible(id, visible);
    m_services.model.setSpaceVisible(id, visible);
    m_filter->refreshChecks();
}

void CalendarPage::restoreViewState()
{
    const QDate date = m_state->date();
    refreshDateWidgets(date);
    // refreshDateWidgets has set just the calendar and the arrows; the views get the date here,
    // before a view is chosen and its note is worked out.
    m_helper->showDate(date);
    applyViewType(m_state->viewType());
    m_zoom->setZoom(m_state->zoom());
    updateZoomActions();
    // Repeated, because applyViewType placed the bars before the kept zoom was set, and the
    // opening position depends on the zoom.
    applyStoredScroll();
}

void CalendarPage::applyStoredScroll()
{
    // A stored 0 stands for no kept position, and the view opens at seven o'clock. That is minute
    // 420 times VerticalScale at zoom 100, and half as far down at zoom 50.
    const int vertical = m_state->verticalScroll() != 0
        ? m_state->verticalScroll()
        : int(FirstShownMinute * VerticalScale * m_zoom->getZoom() / 100.0);
    // Keeps the opening position, or a value a bar has clamped, from being written to the state as
    // if the user had scrolled there.
    m_settingScroll = true;
    for (VeskoScheduleColumnView* columns : {m_dayView, m_weekView}) {
        columns->horizontalScrollBar()->setValue(m_state->horizontalScroll());
        columns->verticalScrollBar()->setValue(vertical);
    }
    m_settingScroll = false;
}

// Makes an event visible: first it switches on the space or tag set that would hide it, then it
// turns to the event's date if the loaded window does not show it. An event that no longer exists
// is ignored.
void CalendarPage::revealEvent(std::uint32_t eventId)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    if (!event)
        return;
    const std::uint32_t target = event->getDataObjectId();
    if (event->getDataObjectArray() == VeskoSchedulingModel::SceneKind) {
        // A negative number means that the scene has no space to switch on; the tag branch below
        // reads its result the same way.
        if (const std::int32_t space = m_services.model.sceneSpace(target); space >= 0)
            setSpaceVisible(std::uint32_t(space), true);
    } else if (event->getDataObjectArray() == VeskoSchedulingModel::TagKind) {
        if (const std::int32_t tagSet = m_services.model.tagSetOfTag(target); tagSet >= 0)
            setTagSetVisible(std::uint32_t(tagSet), true);
    }
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    // This is the helper's window, which can be wider than the view on screen, since it spans the
    // month around a day or week.
    const QDate first = m_helper->windowFirstDate();
    const QDate last = m_helper->windowLastDate();
    if (!first.isValid() || !last.isValid())
        return;
    const auto inRange = [&](const QDate& date) { return date.isValid() && date >= first && date <= last; };
    // The cheap test on the event's own start and end comes first. Occurrences are counted only if
    // both lie outside.
    if (inRange(event->getStartDateTime(calculator).date()) || inRange(event->getEndDateTime(calculator).date()))
        return;
    // A daily series begun two months before the window has its start outside but days inside, so
    // the calendar stays where it is.
    if (Scheduling::countOccurrencesBetween(*event, calculator, first, last) > 0)
        return;
    moveTo(event->getStartDate(), true);
}

// Returns true when nothing is left unsaved. While the helper's undo manager is active nothing is
// written, and the answer is then whether the state was unchanged anyway.
bool CalendarPage::storeViewState()
{
    // Never part of the helper's undo step: kept until no edit is recorded.
    const HelperWidget* owner = HelperWidget::ofPage(*this);
    if (owner && owner->undoManager() && owner->undoManager()->isActive())
        return !m_state->isChanged();
    return m_state->write();
}

// ---- events ----

bool CalendarPage::event(QEvent* event)
{
    // Accepting the override makes Qt deliver the keys as an ordinary key press instead of a
    // shortcut, and keyPressEvent then does the zooming.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isZoomInKey(*key) || key->matches(QKeySequence::ZoomOut)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::FontChange) {
        updateCalendarCellSize();
        // The width was measured in the old font, so it is dropped and taken anew.
        m_wordsWidth = 0;
        fitToolBar();
    }
    return HelperPage::event(event);
}

bool CalendarPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_toolBar && event->type() == QEvent::Resize)
        fitToolBar();
    if (watched == m_monthPage && event->type() == QEvent::Resize)
        fitMonthDayList();
    // The resize is only observed, not consumed: the bar and the month page still handle it
    // themselves.
    return HelperPage::eventFilter(watched, event);
}

// Shows the day list only if the month grid keeps room for its labels. With a page 900 wide and
// 256 taken by the list and the spacing, 644 remain, and the list shows if labelledWidth is at
// most 644.
void CalendarPage::fitMonthDayList()
{
    const int beside = m_monthDayList->sizeHint().width() + m_monthPage->layout()->spacing();
    const bool room = m_monthPage->width() - beside >= m_monthView->labelledWidth();
    // Asks for visibility relative to the month page, because plain visibility would be false
    // whenever the page itself is hidden. Comparing first avoids a fresh layout on each resize.
    if (m_monthDayList->isVisibleTo(m_monthPage) != room)
        m_monthDayList->setVisible(room);
}

void CalendarPage::keyPressEvent(QKeyEvent* event)
{
    if (isZoomInKey(*event)) {
        // Triggering a disabled action would do nothing anyway; the key is accepted either way, so
        // at the limit or in the month view it does not travel on to a parent.
        if (m_zoom->getZoomInAction()->isEnabled())
            m_zoom->getZoomInAction()->trigger();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::ZoomOut)) {
        if (m_zoom->getZoomOutAction()->isEnabled())
            m_zoom->getZoomOutAction()->trigger();
        event->accept();
        return;
    }
    HelperPage::keyPressEvent(event);
}

void CalendarPage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    // Set once shown, when the tool bars' buttons take the focus.
    orderTabStops();
    // Measured again with the style and font the shown page has.
    m_wordsWidth = 0;
    fitToolBar();
    // The kept scroll position is restored on the first showing alone. Later ones leave the views
    // where the user had them.
    if (m_scrollRestored)
        return;
    m_scrollRestored = true;
    // Laid out only now: the kept positions fit the scroll ranges.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Asked when the queued call runs, not when it is posted, since the view may have
            // changed in between.
            if (m_mode != MonthMode)
                applyStoredScroll();
        },
        Qt::QueuedConnection);
}

void CalendarPage::hideEvent(QHideEvent* event)
{
    HelperPage::hideEvent(event);
    // The destructor stores once more, which covers a state that could not be written here because
    // an undo step was still open.
    storeViewState();
}
