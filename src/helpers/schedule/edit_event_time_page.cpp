/*
 * Puts the start, end and recurrence editors in a scrolling column beside a preview of the
 * schedule, and decides whether the helper may go on. setEvent hands one event, or one occurrence
 * of it, to the three editors and moves the preview to its start; refreshEvent reloads them from
 * the committed event. Validation stays silent until validate is first called, after which
 * isComplete follows check. onActivated makes the event's space or tag set visible in the shared
 * model, and canLeave puts back the visibility saved there, so the two belong together.
 */
#include "helpers/schedule/edit_event_time_page.h"

#include "appengine/services/vesko_services.h"
#include "archive/typed_access.h"
#include "helpers/helper_widget.h"
#include "helpers/schedule/date_move_actions.h"
#include "helpers/schedule/edit_end_time_widget.h"
#include "helpers/schedule/edit_recurrences_widget.h"
#include "helpers/schedule/edit_start_time_widget.h"
#include "helpers/schedule/sun_event_note.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "models/event_colour_cache.h"
#include "models/schedule_tag_set_model.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "schedule_views/model_view_helper.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/sun_event_gaps.h"
#include "scheduling/util/occurrence_expansion.h"
#include "scheduling/views/day_date_mapper.h"
#include "style/icons.h"
#include "style/vesko_title_label.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr double PreviewScale = 2.0;
constexpr double ZoomStepPercent = 25.0;

// Ctrl and the equals key also count as zooming in, because on many keyboards plus is Shift and
// equals, and users press the key without Shift.
bool isZoomKey(const QKeyEvent& key, QKeySequence::StandardKey which)
{
    return key.matches(which)
           || (which == QKeySequence::ZoomIn && key.key() == Qt::Key_Equal && key.modifiers() == Qt::ControlModifier);
}

// Ids beyond the set's size are not in it.
bool contains(const Pellin::Bitvector& set, std::size_t id)
{
    return id < set.size() && set.test(id);
}

} // namespace

EditEventTimePage::EditEventTimePage(HelperWidget& helper, const ScheduleHelperServices& services)
    : HelperPage(helper)
    , m_services(services)
    , m_colours(std::make_unique<EventColourCache>(services.spaceMetaData))
    , m_dateMoves(std::make_unique<DateMoveActions>(services.currentDay()))
{
    setObjectName(QStringLiteral("editEventTimePage"));
    m_goToStart = new QAction(this);
    m_goToEnd = new QAction(this);
    connect(m_goToStart, &QAction::triggered, this, &EditEventTimePage::goToStart);
    connect(m_goToEnd, &QAction::triggered, this, &EditEventTimePage::goToEnd);

    m_title = new VeskoTitleLabel;
    m_startEditor = new EditStartTimeWidget(services);
    m_endEditor = new EditEndTimeWidget(services);
    m_recurrenceEditor = new EditRecurrencesWidget(services);
    auto* editors = new QWidget;
    auto* column = new QVBoxLayout(editors);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title);
    column->addWidget(m_startEditor);
    m_sunEventNote = new QLabel;
    m_sunEventNote->setObjectName(QStringLiteral("sunEventNote"));
    m_sunEventNote->setWordWrap(true);
    m_sunEventNote->setVisible(false);
    column->addWidget(m_sunEventNote);
    column->addSpacerItem(HelperPage::createSpacer());
    column->addWidget(m_endEditor);
    column->addSpacerItem(HelperPage::createSpacer());
    column->addWidget(m_recurrenceEditor);
    column->addStretch(1);
    m_scroll = new SemiScrollArea(Qt::Vertical, this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(editors);
    setFocusProxy(m_startEditor);

    // The preview has to be built before the tool bar, which takes its zoom actions from the
    // controller created in buildPreview.
    buildPreview();
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(buildToolBar());
    right->addWidget(m_preview, 1);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_scroll, 2);
    row->addLayout(right, 1);

    // A change of the schedule may redraw the preview's events, so the selection is set again
    // after each one.
    connect(&m_services.model, &Scheduling::AbstractModel::scheduleChanged, this, &EditEventTimePage::highlightEvent);
    loadIcons();
    retranslate();
}

EditEventTimePage::~EditEventTimePage()
{
    // The helper lets go of the view before the view goes with the page.
    m_modelView.reset();
}

void EditEventTimePage::buildPreview()
{
    m_preview = new VeskoScheduleColumnView(this);
    m_preview->setObjectName(QStringLiteral("eventTimePreview"));
    m_preview->setFrameShape(QFrame::NoFrame);
    m_preview->setContentsMargins(0, 0, 0, 0);
    m_preview->setDateMapper(std::make_unique<Scheduling::DayDateMapper>());
    m_preview->setDate(m_services.currentDay());
    m_preview->setVerticalPixelsPerUnit(PreviewScale);
    m_preview->useDayAndDateHeader();
    m_zoom = new PlanTransformController(this);
    m_zoom->setZoomRange(0.0, 400.0);
    m_zoom->setZoom(0.0);
    m_zoom->setZoomStep(ZoomStepPercent);
    // With this context the actions' own shortcuts answer only while a widget that holds the
    // action has the focus. Zoom keys pressed elsewhere on the page are handled by event and
    // keyPressEvent.
    for (QAction* action : {m_zoom->getZoomInAction(), m_zoom->getZoomOutAction()})
        action->setShortcutContext(Qt::WidgetShortcut);
    m_preview->setZoomController(m_zoom);
    m_preview->setRenderer(std::make_unique<VeskoScheduleRenderer>(m_colours.get()));
    m_modelView = std::make_unique<Scheduling::ModelViewHelper>(&m_services.model);
    m_modelView->addView(m_preview);
    m_dateMoves->setUnit(DateMoveActions::Day);
    // A step to the previous or next day comes back through showDate, the same way goToStart and
    // goToEnd take, so that preview, date actions and selection stay on one date.
    connect(m_dateMoves.get(), &DateMoveActions::dateSelected, this, &EditEventTimePage::showDate);
}

QToolBar* EditEventTimePage::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("eventTimeToolBar"));
    bar->addAction(m_zoom->getZoomInAction());
    bar->addAction(m_zoom->getZoomOutAction());
    // An empty widget that takes all spare width, which leaves the zoom actions at one end of the
    // bar and the date actions at the other.
    auto* blank = new QWidget(bar);
    blank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(blank);
    bar->addAction(m_dateMoves->action(DateMoveActions::Previous));
    bar->addAction(m_goToStart);
    bar->addAction(m_goToEnd);
    bar->addAction(m_dateMoves->action(DateMoveActions::Next));
    return bar;
}

void EditEventTimePage::loadIcons()
{
    // The zoom actions get a disabled picture as well, since they can be disabled, which
    // keyPressEvent also tests for. The two go-to actions are not disabled in this class and have
    // the normal one alone.
    const std::vector<Icons::Variant> modes{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_zoom->getZoomInAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_in"), modes));
    m_zoom->getZoomOutAction()->setIcon(Icons::loadIcon(QStringLiteral("zoom_out"), modes));
    const std::vector<Icons::Variant> normal{{QIcon::Normal, QIcon::Off}};
    m_goToStart->setIcon(Icons::loadIcon(QStringLiteral("go_to_schedule_start"), normal));
    m_goToEnd->setIcon(Icons::loadIcon(QStringLiteral("go_to_schedule_end"), normal));
    const auto [previous, next] = Icons::leftRightArrowIcons(QStyle::PM_SmallIconSize, style(), devicePixelRatioF());
    m_dateMoves->setIcons(previous, next);
}

void EditEventTimePage::setEvent(std::uint32_t eventId, std::uint8_t kind, const QDate& instanceDate)
{
    // Event and instance date are stored before anything else, because goToStart reads them
    // through eventStartDate. An invalid instance date means the whole series throughout this
    // class.
    m_eventId = eventId;
    m_instanceDate = instanceDate;
    m_startEditor->setEvent(Archive::ObjectId(eventId), kind, instanceDate);
    m_endEditor->setEvent(Archive::ObjectId(eventId), kind, instanceDate);
    m_recurrenceEditor->setEvent(Archive::ObjectId(eventId), kind, instanceDate);
    goToStart();
}

void EditEventTimePage::refreshEvent()
{
    m_startEditor->reloadEvent();
    m_endEditor->reloadEvent();
    m_recurrenceEditor->reloadEvent();
    updateSunEventNote();
    // A start moved to another day takes the preview along: it would go on
    // showing the day the event has left.
    const QDate start = eventStartDate();
    // The comparison is with the start last previewed, not with the day on show. If the start
    // moves from 3 to 5 March the preview follows; if the user has paged to 10 March and changes
    // just the duration, the start is still the same and the preview stays on 10 March.
    if (start.isValid() && start != m_previewedStart)
        goToStart();
    else
        highlightEvent();
    // Sent after the editors have reloaded, so that whoever asks isComplete in answer finds the
    // page up to date.
    emit validityChanged();
}

QDate EditEventTimePage::eventStartDate() const
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return QDate();
    return m_instanceDate.isValid() ? event->getInstanceExtent(m_instanceDate).getStartDate()
                                    : event->getFirstExtent().getStartDate();
}

void EditEventTimePage::focusEditor(int index)
{
    QWidget* editors[] = {m_startEditor, m_endEditor, m_recurrenceEditor};
    // An index outside 0 to 2 is ignored; it would read past the array.
    if (index < 0 || index > 2)
        return;
    editors[index]->setFocus(Qt::OtherFocusReason);
    // The focus alone may leave the editor partly out of sight, so the area scrolls to it with a
    // margin of 50 pixels.
    m_scroll->ensureWidgetVisible(editors[index], 50);
}

void EditEventTimePage::showDate(const QDate& date)
{
    // Setting the date could make the date actions emit dateSelected, which is connected to this
    // method and would call it again.
    const QSignalBlocker blocker(m_dateMoves.get());
    m_dateMoves->setDate(date);
    m_modelView->setDate(date);
    highlightEvent();
}

void EditEventTimePage::goToStart()
{
    const QDate start = eventStartDate();
    if (!start.isValid())
        return;
    // Recorded here and nowhere else, so paging through days does not count as a move of the
    // start. refreshEvent relies on that.
    m_previewedStart = start;
    showDate(start);
}

void EditEventTimePage::goToEnd()
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return;
    const Scheduling::Extent extent =
        m_instanceDate.isValid() ? event->getInstanceExtent(m_instanceDate) : event->getFirstExtent();
    const QDate end = extent.getEndDate();
    // An extent without a valid end date sends the preview to the start date instead.
    showDate(end.isValid() ? end : extent.getStartDate());
}

// Selects the one occurrence or the whole event, as the page edits it. It is called again on a
// schedule change, a date change and when the page is shown.
void EditEventTimePage::highlightEvent()
{
    if (m_instanceDate.isValid())
        m_modelView->selectOccurrence(m_eventId, m_instanceDate);
    else
        m_modelView->selectEvent(m_eventId);
}

// A scene is filtered by its space and a tag by its tag set. An event that is missing, refers to
// something else or has no space or set counts as not visible, and setEventFilterVisible changes
// nothing in those same cases.
bool EditEventTimePage::isEventFilterVisible() const
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return false;
    if (event->getDataObjectArray() == Scene::_getArrayId()) {
        const std::int32_t space = m_services.model.sceneSpace(event->getDataObjectId());
        return space >= 0 && contains(m_services.model.visibleSpaces(), std::size_t(space));
    }
    if (event->getDataObjectArray() == Tag::_getArrayId()) {
        const std::int32_t set = m_services.model.tagSetOfTag(event->getDataObjectId());
        return set >= 0 && contains(m_services.model.visibleTagSets(), std::size_t(set));
    }
    return false;
}

void EditEventTimePage::setEventFilterVisible(bool visible)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return;
    if (event->getDataObjectArray() == Scene::_getArrayId()) {
        if (const std::int32_t space = m_services.model.sceneSpace(event->getDataObjectId()); space >= 0)
            m_services.model.setSpaceVisible(std::uint32_t(space), visible);
    } else if (event->getDataObjectArray() == Tag::_getArrayId()) {
        if (const std::int32_t set = m_services.model.tagSetOfTag(event->getDataObjectId()); set >= 0)
            m_services.model.setTagSetVisible(std::uint32_t(set), visible);
    }
}

void EditEventTimePage::onActivated()
{
    refreshEvent();
    // The user's setting must be read before the next line overrides it, or canLeave would restore
    // the forced value. The event is shown regardless of the filter while it is edited, so that
    // the preview does not hide it.
    m_savedFilterVisible = isEventFilterVisible();
    setEventFilterVisible(true);
    // Each visit starts without demands: isComplete is true again until the next validate.
    m_validationRequested = false;
}

QDate EditEventTimePage::firstCheckedDate(const Vesko::SchedulingEvent& event,
                                          AstronomicalEventCalculator& calculator) const
{
    const QDate start = event.getStartDate();
    const Scheduling::Extent& extent = event.getFirstExtent();
    const bool sunStart = extent.getStartType() == Scheduling::TimeType::Astronomical;
    // The plain start date serves unless three things meet: a sun event start, a recurring rule
    // and a start that does not resolve. An example is a daily series from sunset whose first day
    // falls in polar summer, when the sun does not set.
    if (!sunStart || !event.getRule().isRecurring() || Scheduling::resolveStart(extent, calculator).isValid())
        return start;
    // The occurrences begin on the first day the sun event happens; a year
    // without one leaves the start date, whose check then fails.
    const QList<QDate> dates = Scheduling::expandOccurrenceDates(event, calculator, start, start.addDays(366), 1);
    return dates.isEmpty() ? start : dates.front();
}

void EditEventTimePage::updateSunEventNote()
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    QString text;
    if (event) {
        const Scheduling::Extent extent =
            m_instanceDate.isValid() ? event->getInstanceExtent(m_instanceDate) : event->getFirstExtent();
        // The days of the series' first year (or of the one occurrence).
        const QDate from = extent.getStartDate();
        // A single occurrence or an event without repetition covers one day. A series from 1
        // January 2025 is looked at up to 1 January 2026, 365 days on; if it ends on 31 March
        // 2025, the test below cuts the span to that date. An invalid recurrence end leaves the
        // span alone.
        QDate to = m_instanceDate.isValid() || !event->getRule().isRecurring() ? from : from.addDays(365);
        const QDate until = event->getRecurrenceEnd().getEndDate();
        if (until.isValid() && until < to)
            to = until;
        std::vector<Scheduling::AstroType> types;
        appendSunEventTypes(extent, types);
        const SunEventGapsNote gapsNote = daysWithoutSunEventsNote(types, from, to, m_services.cities());
        QString gaps = gapsNote.text;
        // The added sentence agrees in number with the days found: one day, several, or no
        // sentence at all for 0.
        if (gapsNote.days == 1)
            gaps += QLatin1Char(' ') + tr("The event does not take place on that day.");
        else if (gapsNote.days > 1)
            gaps += QLatin1Char(' ') + tr("The event does not take place on those days.");
        AstronomicalEventCalculator calculator;
        configureAstronomicalCalculator(calculator, 0);
        text = joinedNote({scheduleLocationNote(), gaps, Scheduling::everyOccurrenceExceptedText(*event, calculator)});
    }
    m_sunEventNote->setText(text);
    // An empty label would still take up room between the editors, so it is hidden when there is
    // nothing to say.
    m_sunEventNote->setVisible(!text.isEmpty());
}

// Tests the committed event, not the contents of the fields. With showErrors false no editor is
// touched, so isComplete can ask at any time without moving the focus; with true the editors show
// or clear their errors to match the result.
bool EditEventTimePage::check(bool showErrors) const
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return false;
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    if (m_instanceDate.isValid()) {
        // A moved occurrence counts by its new start date; its times are
        // checked as moved, whether or not that date is an exception.
        const bool onException = event->isDateExcluded(event->getInstanceDate(m_instanceDate));
        const bool endValid = event->isInstanceValid(m_instanceDate, calculator);
        if (showErrors) {
            m_startEditor->showExceptionError(onException);
            m_endEditor->showEndError(!endValid);
        }
        // For one occurrence the recurrence end and rule play no part, as they belong to the
        // series; the exception date does instead.
        return endValid && !onException;
    }
    const bool endValid = event->isInstanceValid(firstCheckedDate(*event, calculator), calculator);
    if (showErrors)
        m_endEditor->showEndError(!endValid);
    // A recurrence end or rule that is not valid fails the check without a message set from here,
    // whereas a bad end is shown in the end editor.
    return endValid && event->isRecurrenceEndValid() && event->getRule().isValid();
}

bool EditEventTimePage::isComplete() const
{
    // Before validate has run the page reports itself complete even with a faulty end, so the user
    // can ask to go on and is then told what is wrong. Afterwards the answer follows each change.
    return !m_validationRequested || check(false);
}

bool EditEventTimePage::validate()
{
    // Set before the signal: a listener that asks isComplete would otherwise still hear true.
    m_validationRequested = true;
    emit validityChanged();
    // After the buttons followed the check, so that the field at fault keeps the focus.
    return check(true);
}

bool EditEventTimePage::canLeave(HelperLeaveReason)
{
    // Undoes what onActivated did to the shared model, and the errors are cleared so that they are
    // not there on the next visit. Leaving is allowed for whatever reason, even with a failing
    // check.
    setEventFilterVisible(m_savedFilterVisible);
    m_startEditor->showExceptionError(false);
    m_endEditor->showEndError(false);
    return true;
}

bool EditEventTimePage::event(QEvent* event)
{
    // Qt sends this event before it looks for a matching shortcut. Accepting it makes the key
    // arrive as an ordinary key press, so keyPressEvent gets the zoom keys even where a shortcut
    // in the window uses the same ones.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isZoomKey(*key, QKeySequence::ZoomIn) || isZoomKey(*key, QKeySequence::ZoomOut)) {
            event->accept();
            return true;
        }
    }
    return HelperPage::event(event);
}

void EditEventTimePage::keyPressEvent(QKeyEvent* event)
{
    QAction* zoom = isZoomKey(*event, QKeySequence::ZoomIn)    ? m_zoom->getZoomInAction()
                    : isZoomKey(*event, QKeySequence::ZoomOut) ? m_zoom->getZoomOutAction()
                                                               : nullptr;
    // A zoom key is used up here even when its action is disabled at the end of the range, so it
    // does not travel on to a parent and zoom something else.
    if (zoom) {
        if (zoom->isEnabled())
            zoom->trigger();
        return;
    }
    HelperPage::keyPressEvent(event);
}

void EditEventTimePage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    highlightEvent();
}

void EditEventTimePage::retranslate()
{
    m_title->setText(tr("Set the event's time"));
    m_goToStart->setToolTip(tr("Go to start of event"));
    m_goToEnd->setToolTip(tr("Go to end of event"));
    // The date actions and the zoom controller are not among the page's child widgets, so the page
    // passes the change of language on to them itself.
    m_dateMoves->retranslate();
    m_zoom->retranslate();
}
