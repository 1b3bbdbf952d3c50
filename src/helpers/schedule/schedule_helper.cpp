#include "helpers/schedule/schedule_helper.h"

#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "commands/remove_scheduled_event_command.h"
#include "commands/schedule_commands.h"
#include "commands/set_event_data_object_command.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/delete_recurring_event_page.h"
#include "helpers/schedule/edit_event_time_page.h"
#include "helpers/schedule/event_summary_page.h"
#include "helpers/schedule/select_event_object_page.h"
#include "model/core/project_arrays.h"
#include "model/core/scheduling_event.h"
#include "operations/scheduling_event_creation.h"
#include "operations/tag_owned_event.h"
#include "pellin_widgets/app/archive_command.h"

#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 DefaultSeconds = 3600;

bool scheduleIsFull()
{
    try {
        return Archive::getArrayObjectCount(ProjectArrays::Schedule, 0) >= ScheduleHelper::FullSchedule;
    } catch (const Archive::archive_exception&) {
        return true;
    }
}

HelperNavigationMask navigationMask(unsigned bits)
{
    return HelperNavigationMask::fromInt(bits);
}

} // namespace

ScheduleHelper::ScheduleHelper(const ScheduleHelperServices& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("scheduleHelper"));
    undoManager()->text = tr("Configure schedule");
    setContentFraction(1.0);
    buildPages(services);
    goToPage(CalendarPageId);
    if (Archive::getCurrentDatabase() != Archive::NO_ID && Archive::getArray(ProjectArrays::Schedule)) {
        m_transponder = std::make_unique<Archive::ArrayTransponder>(ProjectArrays::Schedule, 0);
        // Read the event once the commit is delivered, not inside the delivery.
        m_transponder->callback = [this](const Archive::ArrayChangeSignal& change) {
            QMetaObject::invokeMethod(
                this, [this, change] { onScheduleChanged(change); }, Qt::QueuedConnection);
        };
    }
    retranslate();
}

ScheduleHelper::~ScheduleHelper()
{
    m_transponder.reset();
}

void ScheduleHelper::buildPages(const ScheduleHelperServices& services)
{
    m_calendar = new CalendarPage(*this, services);
    m_summary = new EventSummaryPage(*this, services.model);
    m_select = new SelectEventObjectPage(*this, services);
    m_delete = new DeleteRecurringEventPage(*this);
    m_time = new EditEventTimePage(*this, services);
    addPage(CalendarPageId, m_calendar);
    addPage(SummaryPageId, m_summary);
    addPage(SelectObjectPageId, m_select);
    addPage(DeletePageId, m_delete);
    addPage(EventTimePageId, m_time);
    m_calendar->setButtonMask(navigationMask(12));
    m_summary->setButtonMask(navigationMask(12));
    m_delete->setButtonMask(navigationMask(8));
    setModeMasks();
    connect(m_calendar, &CalendarPage::addNewEvent, this, &ScheduleHelper::onAddNewEvent);
    connect(m_calendar, &CalendarPage::editEvent, this, [this](std::uint32_t id) { editEvent(id); });
    connect(m_calendar, &CalendarPage::editEventProperty, this,
            [this](std::uint32_t id, Scheduling::EventSummaryProperty focus) { editEvent(id, focus); });
    connect(m_calendar, &CalendarPage::editEventInstance, this, &ScheduleHelper::onEditEventInstance);
    connect(m_calendar, &CalendarPage::deleteRecurringEventShortcutActivated, this,
            &ScheduleHelper::onDeleteRecurringEvent);
    connect(m_summary, &EventSummaryPage::activated, this, &ScheduleHelper::onSummaryRowActivated);
    connect(m_delete, &DeleteRecurringEventPage::activated, this, &ScheduleHelper::onDeleteOptionChosen);
    connect(this, &HelperWidget::pageChanged, this, [this](HelperPageId id) {
        if (id == EventTimePageId)
            m_timePageMark = markStack();
    });
    for (const HelperPageId id : {CalendarPageId, SummaryPageId, SelectObjectPageId, EventTimePageId, DeletePageId}) {
        page(id)->setFinishHandler([this, id] { return finishCheck(id); });
        page(id)->setCancelHandler([this, id] { return cancelCheck(id); });
    }
}

bool ScheduleHelper::start()
{
    // Without a project there is no schedule to show.
    return Archive::getCurrentDatabase() != Archive::NO_ID && Archive::getArray(ProjectArrays::Schedule) != nullptr;
}

void ScheduleHelper::retranslate()
{
    setWindowTitle(tr("Configure Schedule"));
    setTitle(tr("Configure Schedule"));
    undoManager()->text = tr("Configure schedule");
    updateFinishButtonText();
    HelperWidget::retranslate();
}

QSize ScheduleHelper::contentSizeHint() const
{
    // The week's seven columns and the filter beside them want room.
    return QSize(1200, 760);
}

template <typename Command>
void ScheduleHelper::push(std::unique_ptr<Command> command)
{
    if (command)
        m_services.undo.push(command);
}

void ScheduleHelper::setModeMasks()
{
    const bool adding = m_mode == Mode::Adding;
    m_select->setButtonMask(navigationMask(adding ? 10 : 12));
    m_time->setButtonMask(navigationMask(adding ? 13 : 12));
}

void ScheduleHelper::updateFinishButtonText()
{
    if (m_time)
        m_time->setFinishButtonText(m_mode == Mode::Adding ? tr("Add Event") : tr("Commit"));
}

std::int64_t ScheduleHelper::createEvent(const QDateTime& start, qint64 seconds)
{
    const QDateTime when = start.isValid() ? start : QDateTime(m_calendar->currentDate(), QTime(12, 0), Qt::UTC);
    try {
        Archive::EditContext edit;
        auto event = VeskoOperations::createSchedulingEvent();
        Scheduling::Extent extent;
        extent.setStartDate(when.date());
        extent.setStartTime(when.time());
        extent.setDuration(seconds == 0 ? DefaultSeconds : seconds);
        event->setFirstExtent(extent);
        const auto id = std::int64_t(event->getObjectId());
        edit.commit();
        return id;
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(tr("Create new schedule event"), error);
    } catch (...) {
        if (ArchiveCommand::unknownErrorHandler)
            ArchiveCommand::unknownErrorHandler(tr("Create new schedule event"));
    }
    return -1;
}

void ScheduleHelper::onAddNewEvent(const QDateTime& start, qint64 seconds)
{
    if (scheduleIsFull())
        return;
    goToPage(SummaryPageId);
    m_sessionMark = markStack();
    undoManager()->markRecording();
    const std::int64_t id = createEvent(start, seconds);
    if (id < 0) {
        backToCalendar();
        return;
    }
    m_mode = Mode::Adding;
    setModeMasks();
    updateFinishButtonText();
    setCurrentEvent(std::uint32_t(id), QDate());
    retranslate();
    goToPage(SelectObjectPageId);
}

void ScheduleHelper::editEvent(std::uint32_t eventId, std::optional<Scheduling::EventSummaryProperty> focus)
{
    if (m_mode == Mode::Browsing)
        m_sessionMark = markStack();
    m_mode = Mode::Editing;
    setModeMasks();
    updateFinishButtonText();
    setCurrentEvent(eventId, QDate());
    retranslate();
    if (getCurrentPage() == m_summary)
        return;
    goToPage(SummaryPageId);
    if (focus)
        openPropertyEditor(*focus);
}

void ScheduleHelper::onEditEventInstance(std::uint32_t eventId, const QDate& startDate)
{
    if (scheduleIsFull())
        return;
    if (m_mode == Mode::Browsing)
        m_sessionMark = markStack();
    m_mode = Mode::Editing;
    setModeMasks();
    updateFinishButtonText();
    setCurrentEvent(eventId, startDate);
    retranslate();
    if (getCurrentPage() != m_summary)
        goToPage(SummaryPageId);
}

void ScheduleHelper::openPropertyEditor(Scheduling::EventSummaryProperty focus)
{
    switch (focus) {
    case Scheduling::EventSummaryProperty::Task:
        goToPage(SelectObjectPageId);
        break;
    case Scheduling::EventSummaryProperty::Start:
    case Scheduling::EventSummaryProperty::End:
    case Scheduling::EventSummaryProperty::Recurrence:
        if (goToPage(EventTimePageId))
            m_time->focusEditor(int(focus) - 1);
        break;
    }
}

void ScheduleHelper::onSummaryRowActivated(const QVariant& value)
{
    const auto property = value.value<Scheduling::EventSummaryProperty>();
    if (m_summary->isPropertyEnabled(property))
        openPropertyEditor(property);
}

void ScheduleHelper::setCurrentEvent(std::uint32_t eventId, const QDate& date)
{
    m_currentEventId = eventId;
    std::uint8_t kind = OrdinaryScheduleKind;
    if (m_mode != Mode::Adding)
        if (const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId))
            kind = scheduledTagSetType(*event);
    m_summary->setEvent(eventId, date);
    m_summary->setScheduledTagSetType(kind);
    m_select->showEventObject(eventId);
    m_time->setEvent(eventId, kind, date);
}

void ScheduleHelper::commitEventObject()
{
    if (m_select->objectArray() < 0 || m_select->objectId() < 0)
        return;
    push(std::make_unique<SetEventDataObjectCommand>(m_services.commands, m_currentEventId,
                                                     std::uint32_t(m_select->objectArray()),
                                                     std::uint32_t(m_select->objectId())));
}

void ScheduleHelper::defaultNext(HelperPageId page)
{
    if (page != SelectObjectPageId || m_mode != Mode::Adding)
        return;
    commitEventObject();
    if (goToPage(EventTimePageId))
        m_time->focusEditor(0);
}

void ScheduleHelper::backToCalendar()
{
    goBackToPage(CalendarPageId);
    m_mode = Mode::Browsing;
    setModeMasks();
    updateFinishButtonText();
}

int ScheduleHelper::markStack()
{
    QUndoStack& stack = undoManager()->stack();
    // A command merges with the one below it unless that is the clean
    // state: merged across the mark, an edit made after it could not be
    // dropped without the one before.
    stack.setClean();
    return stack.index();
}

void ScheduleHelper::dropEditsSince(int mark)
{
    // Their redo would bring back what the user discarded; an obsolete
    // command pushed drops them and stays off the stack itself.
    QUndoStack& stack = undoManager()->stack();
    stack.setIndex(std::min(stack.index(), mark));
    auto* dropRedo = new QUndoCommand;
    dropRedo->setObsolete(true);
    stack.push(dropRedo);
}

bool ScheduleHelper::mayDropEditsSince(int mark)
{
    return undoManager()->stack().index() <= mark || confirmDiscardChanges();
}

void ScheduleHelper::discardAddedEvent()
{
    // The choices made for the event are undone as commands first, so that
    // the stack is where it was; their redo would act on an event that is
    // gone.
    dropEditsSince(m_sessionMark);
    // Then the project goes back to the very objects it held before the
    // add, the created event gone.
    undoManager()->revertToMark();
    m_currentEventId = 0xFFFFFFFFu;
}

bool ScheduleHelper::finishCheck(HelperPageId page)
{
    switch (page) {
    case CalendarPageId:
        return true;
    case SelectObjectPageId:
        if (m_mode == Mode::Editing) {
            commitEventObject();
            goBackToPage(SummaryPageId);
        }
        return false;
    case EventTimePageId:
        if (!m_time->validate())
            return false;
        if (!goBackToPage(SummaryPageId) || m_mode != Mode::Adding)
            return false;
        [[fallthrough]];
    case SummaryPageId:
        m_calendar->revealEvent(m_currentEventId);
        backToCalendar();
        return false;
    default:
        return false;
    }
}

bool ScheduleHelper::cancelCheck(HelperPageId page)
{
    switch (page) {
    case CalendarPageId:
        return true; // the helper asks before it discards edits
    case EventTimePageId:
        // What this visit changed goes; the rest of the edit waits on the summary.
        if (!mayDropEditsSince(m_timePageMark))
            return false;
        dropEditsSince(m_timePageMark);
        [[fallthrough]];
    case SelectObjectPageId:
        if (m_mode == Mode::Editing) {
            goBackToPage(SummaryPageId);
        } else if (m_mode == Mode::Adding) {
            goBackToPage(SummaryPageId);
            discardAddedEvent();
            backToCalendar();
        }
        return false;
    case SummaryPageId:
        if (m_mode == Mode::Adding) {
            discardAddedEvent();
        } else if (m_mode == Mode::Editing) {
            if (!mayDropEditsSince(m_sessionMark))
                return false;
            dropEditsSince(m_sessionMark);
        }
        backToCalendar();
        return false;
    case DeletePageId:
        backToCalendar();
        return false;
    default:
        return false;
    }
}

void ScheduleHelper::onDeleteRecurringEvent(std::uint32_t eventId, const QDate& startDate)
{
    m_delete->eventId = eventId;
    m_delete->instanceDate = startDate;
    goToPage(DeletePageId);
}

void ScheduleHelper::onDeleteOptionChosen(const QVariant& value)
{
    const std::uint32_t eventId = m_delete->eventId;
    const QDate date = m_delete->instanceDate;
    bool known = false;
    const int option = value.toInt(&known);
    if (known) {
        switch (option) {
        case DeleteRecurringEventPage::DeleteSeries:
            push(std::make_unique<RemoveScheduledEventCommand>(m_services.commands, eventId));
            break;
        case DeleteRecurringEventPage::DeleteInstance:
            push(makeDeleteEventInstanceCommand(m_services.commands, eventId, date));
            break;
        case DeleteRecurringEventPage::DeleteFollowing:
            push(makeDeleteFutureEventInstancesCommand(m_services.commands, eventId, date));
            break;
        default:
            break;
        }
    }
    backToCalendar();
}

void ScheduleHelper::onScheduleChanged(const Archive::ArrayChangeSignal& change)
{
    if (getCurrentPage() == m_calendar || !change.getChanges())
        return;
    if (change.getChanges()->count(Archive::ObjectId(m_currentEventId)) != 0)
        m_time->refreshEvent();
}
