/*
 * Turns the user's selection and edits into controller requests, and the answers into shown
 * details and day-grid bars. A selection change leads to requestDetails, which shows cached
 * details or asks for the part still lacking; the two receive methods cache an answer and show the
 * details once both parts are there. Whenever the occurrence model reports a change, rebuildItems
 * makes all bars anew. Bars point into the model's occurrences and view items point to bars, so
 * clearing runs from view items to item cache to occurrence model.
 */
#include "touch/schedule_view_coordinator.h"

#include "pellin_core/diagnostics.h"
#include "scheduling/views/item_layout.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_item_cache.h"
#include "touch/date_time_format.h"
#include "touch/event_details.h"
#include "touch/event_details_cache.h"
#include "touch/event_details_model.h"
#include "touch/event_display_data_cache.h"
#include "touch/event_edit_model.h"
#include "touch/event_instance_change.h"
#include "touch/event_instance_data_cache.h"
#include "touch/event_instance_model.h"
#include "touch/event_series_change.h"
#include "touch/new_event_request.h"
#include "touch/object_property_lookup.h"
#include "touch/schedule_comms_interface.h"
#include "touch/schedule_view_item_cache.h"
#include "touch/schedule_view_state.h"

#include <algorithm>

namespace Touch {

namespace {

// The height of a day column in the grid, where one unit is one minute.
constexpr int MinutesPerDay = 1440;

// Seconds are dropped: 13:45:30 gives 825.
int minuteOfDay(const QTime& time)
{
    return time.hour() * 60 + time.minute();
}

} // namespace

ScheduleViewCoordinator::ScheduleViewCoordinator(const EventDisplayDataCache& displayData,
                                                 const ObjectPropertyLookup& propertyLookup, QObject* parent)
    : QObject(parent)
    , m_displayData(displayData)
    , m_propertyLookup(propertyLookup)
{
    m_instanceDataCache = std::make_shared<EventInstanceDataCache>();
    m_viewState = std::make_shared<ScheduleViewState>();
    connect(m_viewState.get(), &ScheduleViewState::instanceSelectionChanged, this,
            &ScheduleViewCoordinator::selectionChanged);
    m_instanceModel = std::make_unique<EventInstanceModel>(m_instanceDataCache, m_viewState, m_displayData);
    // rebuildItems uses both item caches, which are created below, so nothing between here and
    // their creation may make the model emit scheduleChanged.
    connect(m_instanceModel.get(), &Scheduling::AbstractModel::scheduleChanged, this,
            &ScheduleViewCoordinator::rebuildItems);
    m_itemCache = std::make_shared<Scheduling::Views::ItemCache>();
    m_viewItemCache = std::make_unique<ScheduleViewItemCache>(m_itemCache);
    m_detailsCache = std::make_unique<EventDetailsCache>();
    m_detailsModel = std::make_unique<EventDetailsModel>(m_displayData);
    m_editModel = std::make_unique<EventEditModel>();
}

// Defined here because the unique_ptr members can be deleted only where their classes are
// complete; the header just declares them.
ScheduleViewCoordinator::~ScheduleViewCoordinator()
{
    // The models hold the details the cache's stores back.
    m_detailsModel->clear();
    m_editModel->reset();
    // Bars refer to the model's occurrences.
    m_viewItemCache->clear();
    m_itemCache->clear();
}

// Defined here because turning the edit model into its interface needs the full class.
EventPropertyModelInterface& ScheduleViewCoordinator::eventPropertyModel()
{
    return *m_editModel;
}

void ScheduleViewCoordinator::startAddNewEvent()
{
    m_editModel->startAddNewEvent();
}

// Works from the cache alone and sends no request: the series must have arrived through an earlier
// selection. An event id of -1 means that nothing is selected.
void ScheduleViewCoordinator::startEditSeries()
{
    const int eventId = m_viewState->selectedEventId();
    if (eventId == -1)
        return;
    const std::shared_ptr<EventDetails>& details = m_detailsCache->lookupSeries(eventId);
    if (details->isEmpty()) {
        _gDebugPrint("INVALID STATE: series details missing on edit request\n");
        return;
    }
    m_editModel->startEdit(details);
}

void ScheduleViewCoordinator::startEditInstance()
{
    const int eventId = m_viewState->selectedEventId();
    const QDate date = m_viewState->selectedInstanceDate();
    if (eventId == -1 || !date.isValid())
        return;
    const std::shared_ptr<EventDetails>& details = m_detailsCache->lookup(eventId, date);
    // Tests the extent and not isEmpty, because an entry may already hold the series part while
    // this occurrence's own times are still to come.
    if (!details->hasExtent()) {
        _gDebugPrint("INVALID STATE: instance details missing on edit request\n");
        return;
    }
    m_editModel->startEdit(details);
}

void ScheduleViewCoordinator::cancel()
{
    // The flags are read before reset ends the edit. Asking for the details again puts complete
    // cached ones back into the details model without a request; a cancelled new event has no
    // fetched details to restore.
    if (m_editModel->isEditingSeries() || m_editModel->isEditingInstance())
        requestDetails(m_viewState->selectedEventId(), m_viewState->selectedInstanceDate());
    m_editModel->reset();
}

// Everything sent is read from the edit model, so reset has to come after the branches. Without a
// link nothing is sent and the edit ends all the same.
void ScheduleViewCoordinator::commit()
{
    if (m_comms) {
        const EventEditModel& edit = *m_editModel;
        if (edit.isAddingNewEvent()) {
            NewEventRequest request;
            request.extent = edit.extent();
            m_comms->createEvent(request);
        } else if (edit.isEditingSeries()) {
            EventSeriesChange change;
            change.eventId = edit.details()->eventId();
            change.changeMask = edit.changeMask();
            change.extent = edit.extent();
            change.rule = edit.recurrenceRule();
            m_comms->modifyEventSeries(change);
        } else if (edit.isEditingInstance()) {
            // Event and date come from the details being edited, not from the selection, so the
            // change goes to the occurrence the edit was started on even if another has been
            // selected since.
            EventInstanceChange change;
            change.eventId = edit.details()->eventId();
            change.instanceDate = edit.details()->instanceDate();
            change.changeMask = edit.changeMask();
            change.extent = edit.extent();
            m_comms->modifyEventInstance(change);
        }
    }
    m_editModel->reset();
    requestDetails(m_viewState->selectedEventId(), m_viewState->selectedInstanceDate());
}

// Nothing is removed locally; the bars stay until the occurrences are fetched again, as
// scheduleEdited does.
void ScheduleViewCoordinator::deleteSeries()
{
    const int eventId = m_viewState->selectedEventId();
    if (eventId != -1 && m_comms)
        m_comms->deleteEventSeries(eventId);
}

// Unlike deleteSeries, this goes by the details on show and not by the selection, so it does
// nothing until an occurrence's details have arrived.
void ScheduleViewCoordinator::deleteInstance()
{
    const std::shared_ptr<EventDetails>& details = m_detailsModel->details();
    if (!details || !details->isInstance() || details->eventId() == -1 || !m_comms)
        return;
    m_comms->deleteEventInstance(details->eventId(), details->instanceDate());
}

void ScheduleViewCoordinator::setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms)
{
    // The old link is shared and may live on elsewhere, so its connections are cut before the
    // swap; otherwise its late answers would still land in this cache. A null link just detaches.
    for (const QMetaObject::Connection& connection : m_commsConnections)
        disconnect(connection);
    m_commsConnections.clear();
    m_comms = std::move(comms);
    if (m_comms) {
        ScheduleCommsSignals& answers = m_comms->commsSignals();
        m_commsConnections.push_back(connect(&answers, &ScheduleCommsSignals::eventSeriesDetailsReceived, this,
                                             &ScheduleViewCoordinator::seriesDetailsReceived));
        m_commsConnections.push_back(connect(&answers, &ScheduleCommsSignals::eventInstanceDetailsReceived, this,
                                             &ScheduleViewCoordinator::instanceDetailsReceived));
        m_commsConnections.push_back(connect(&answers, &ScheduleCommsSignals::invalidEventRequested, this,
                                             &ScheduleViewCoordinator::invalidEventRequested));
    }
    m_instanceDataCache->setCommsInterface(m_comms);
}

void ScheduleViewCoordinator::setDateTimeFormat(const DateTimeFormat& format)
{
    m_detailsModel->setDateFormat(format.dateFormat());
    m_detailsModel->setTimeFormat(format.timeFormat());
}

// The filters are set before the range is asked for, so the occurrences that come back meet
// filters of the right size. They are sized by the highest id, not by the number of spaces or tag
// sets.
void ScheduleViewCoordinator::refreshSchedule()
{
    m_viewState->setSpaceFilterSize(m_propertyLookup.getMaxSpaceId());
    m_viewState->showAllSpaceEvents();
    m_viewState->setTagSetFilterSize(m_propertyLookup.getMaxTagSetId());
    m_viewState->showAllTagSetEvents();
    m_instanceModel->showViewRange();
}

void ScheduleViewCoordinator::clear()
{
    m_detailsModel->clear();
    m_detailsCache->clear();
    m_editModel->reset();
    m_viewItemCache->clear();
    m_itemCache->clear();
    m_instanceModel->clear();
    m_instanceDataCache->clearAll();
    m_viewState->reset();
    // Comes last so that a rebuild set off by the calls above cannot leave its grid dimensions
    // behind.
    m_itemCache->reset({});
}

void ScheduleViewCoordinator::scheduleEdited()
{
    // The bars point into the model's occurrences: they go first.
    m_viewItemCache->clear();
    m_itemCache->clear();
    m_instanceModel->clear();
    // Kept occurrences of the old schedule would be listed beside the new
    // ones (an event moved to another start is another entry).
    m_instanceDataCache->clearAll();
    // An open edit keeps its details and the cache behind them, so a schedule change does not pull
    // them from under the user; cancel or commit asks for details afterwards. Adding a new event
    // does not count, as it rests on no fetched details.
    const bool editing = m_editModel->isEditingSeries() || m_editModel->isEditingInstance();
    if (!editing) {
        m_detailsModel->clear();
        m_detailsCache->clear();
    }
    m_instanceModel->showViewRange();
    if (!editing)
        requestDetails(m_viewState->selectedEventId(), m_viewState->selectedInstanceDate());
}

// Losing the selection also discards an open edit, while moving to another occurrence leaves the
// edit model alone.
void ScheduleViewCoordinator::selectionChanged(int eventId, const QDate& instanceDate)
{
    if (eventId == -1 || !instanceDate.isValid()) {
        m_detailsModel->clear();
        m_editModel->reset();
        return;
    }
    requestDetails(eventId, instanceDate);
}

// Sends at most one request per call, for the first part found lacking. An unknown event asks for
// the series with the date; a known series without this occurrence's extent asks for the instance;
// an extent without a recurrence asks for the series alone, by a null date. Complete details are
// shown at once from the cache.
void ScheduleViewCoordinator::requestDetails(int eventId, const QDate& instanceDate)
{
    if (eventId == -1 || !instanceDate.isValid() || !m_comms)
        return;
    const std::shared_ptr<EventDetails>& details = m_detailsCache->lookup(eventId, instanceDate);
    if (details->isEmpty())
        m_comms->requestEventSeriesDetails(eventId, instanceDate);
    else if (!details->hasExtent())
        m_comms->requestEventInstanceDetails(eventId, instanceDate);
    else if (!details->hasRecurrence())
        m_comms->requestEventSeriesDetails(eventId, QDate());
    else
        m_detailsModel->setDetails(details);
}

// Series and instance answers may come in either order, so each handler checks for the part the
// other brings: here the extent, in instanceDetailsReceived the recurrence. Whichever comes second
// shows the details.
void ScheduleViewCoordinator::seriesDetailsReceived(const EventSeriesDetails& received)
{
    m_detailsCache->addSeries(received);
    if (!m_viewState->hasSelectedInstance())
        return;
    // Looks up the current selection and not the event just received, so an answer arriving after
    // the user has moved on is cached but not shown in place of the selected event.
    const std::shared_ptr<EventDetails>& details =
        m_detailsCache->lookup(m_viewState->selectedEventId(), m_viewState->selectedInstanceDate());
    if (details->hasExtent())
        m_detailsModel->setDetails(details);
}

void ScheduleViewCoordinator::instanceDetailsReceived(const EventInstanceDetails& received)
{
    m_detailsCache->addInstance(received);
    if (!m_viewState->hasSelectedInstance())
        return;
    const std::shared_ptr<EventDetails>& details =
        m_detailsCache->lookup(m_viewState->selectedEventId(), m_viewState->selectedInstanceDate());
    if (details->hasRecurrence())
        m_detailsModel->setDetails(details);
}

// An event the controller does not know means the occurrences held here are out of date, so they
// are dropped and the range is fetched again. Selection and cached details stay.
void ScheduleViewCoordinator::invalidEventRequested()
{
    m_viewItemCache->clear();
    m_itemCache->clear();
    m_instanceModel->clear();
    m_instanceDataCache->clearAll();
    m_instanceModel->showViewRange();
}

// Builds every bar from scratch: each occurrence is cut into one bar per visible day, the bars are
// offered to the view item cache, and those accepted are laid out together at the end.
void ScheduleViewCoordinator::rebuildItems()
{
    m_viewItemCache->clear();
    m_itemCache->clear();
    const QDate rangeStart = m_viewState->getRangeStart();
    const QDate rangeEnd = m_viewState->getRangeEnd();
    // The range end is exclusive, so Monday to the next Monday gives 7 columns. A reversed range
    // gives 0, and the cap of 366 bounds the grid.
    const int days = static_cast<int>(std::clamp<qint64>(rangeStart.daysTo(rangeEnd), 0, 366));
    m_itemCache->reset({QSize(days, MinutesPerDay), Qt::Vertical, days});
    m_viewItemCache->setDateRange(rangeStart, rangeEnd);

    std::vector<std::unique_ptr<Scheduling::Views::Item>> laidOut;
    // Bars keep the address of each occurrence, so the loop variable must stay a reference into
    // the model's own container; a copy would leave them dangling.
    for (const Scheduling::EventInstance& occurrence : m_instanceModel->getOccurrences()) {
        const QDateTime start = occurrence.start;
        const QDateTime end = occurrence.getEnd();
        if (!start.isValid() || !end.isValid())
            continue;
        const QDate startDate = start.date();
        const QDate endDate = end.date();
        // Drawn when it starts before the last column's day ends and ends
        // after the first column's day begins.
        if (startDate >= rangeEnd || endDate < rangeStart)
            continue;
        qint64 span = startDate.daysTo(endDate);
        // An end at midnight does not count as a further day: 22:00 to 00:00 the next day has span
        // 1, reduced to 0, and so becomes a single bar.
        if (end.time() == QTime(0, 0) && span > 0)
            --span;
        const int startMinute = minuteOfDay(start.time());
        const int endMinute = minuteOfDay(end.time());
        const EventDisplayDataCache::DisplayData display = m_displayData.displayData(static_cast<int>(occurrence.eventId));

        std::vector<std::unique_ptr<Scheduling::Views::Item>> items;
        std::vector<QDate> itemDays;
        // A bar's x is its column counted from the range start and its y the minute it begins.
        // items and itemDays grow together, so an index in one fits the other.
        auto makeItem = [&](const QDate& day, int from, int length, int kind) {
            auto item = std::make_unique<Scheduling::Views::Item>();
            item->start = QPoint(static_cast<int>(rangeStart.daysTo(day)), from);
            item->length = length;
            item->instance = &occurrence;
            item->interactive = true;
            item->selected = true;
            item->segmentKind = kind;
            item->eventId = static_cast<int>(occurrence.eventId);
            items.push_back(std::move(item));
            itemDays.push_back(day);
        };
        if (span == 0) {
            // An end at midnight has minute 0, which is not after the start, so the bar runs to
            // 1440: 22:00 to 00:00 gives start 1320 and length 120, and midnight to midnight gives
            // the full 1440 as a FullLineSegment.
            const int stop = endMinute > startMinute ? endMinute : MinutesPerDay;
            const bool wholeDay = start.time() == QTime(0, 0) && end.time() == QTime(0, 0);
            makeItem(startDate, startMinute, stop - startMinute,
                     wholeDay ? Scheduling::Views::FullLineSegment : Scheduling::Views::WholeSegment);
        } else {
            // Only the visible days: a flood of long occurrences costs at most
            // one item per column each.
            const QDate lastDay = startDate.addDays(span);
            const QDate first = std::max(rangeStart, startDate);
            const QDate last = std::min(rangeEnd, lastDay);
            for (QDate day = first; day <= last; day = day.addDays(1)) {
                // Compared with the occurrence's own days, not the visible ones, so an event begun
                // before the range opens with a middle or last segment. Monday 22:00 to Wednesday
                // 06:00 gives 1320 with length 120, then 0 with 1440, then 0 with 360.
                if (day == startDate)
                    makeItem(day, startMinute, MinutesPerDay - startMinute, Scheduling::Views::FirstSegment);
                else if (day == lastDay)
                    makeItem(day, 0, endMinute, Scheduling::Views::LastSegment);
                else
                    makeItem(day, 0, MinutesPerDay, Scheduling::Views::MiddleSegment);
            }
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::unique_ptr<Scheduling::Views::Item>& item = items[i];
            // The items the item cache refuses (the day after the range, an
            // empty length) are not listed either.
            if (!m_itemCache->canAdd(*item))
                continue;
            ScheduleViewItemData data;
            // The bar stays at this address when its unique_ptr is moved into laidOut below, so
            // the pointer remains good while the item cache owns it.
            data.item = item.get();
            data.name = display.name;
            data.colour = display.colour;
            data.showRecurrence = display.showRecurrence;
            data.eventId = item->eventId;
            data.startMinute = item->start.y();
            data.endMinute = item->start.y() + item->length;
            data.segmentKind = item->segmentKind;
            // The day the occurrence starts, not the day of this bar, so all segments of a long
            // event name the same occurrence.
            data.instanceStartDate = startDate;
            // A bar the view item cache turns down stays in items and is freed with it, so it
            // takes no room in the overlap layout.
            if (m_viewItemCache->addItem(data, itemDays[i]))
                laidOut.push_back(std::move(item));
        }
    }
    // One layout of every day's overlaps for the whole rebuild, the same as
    // adding the bars one by one.
    m_itemCache->addItems(std::move(laidOut));
    // Sent once and after the layout, so that listeners do not read bars whose overlaps are still
    // to be worked out.
    m_viewItemCache->notifyItemsChanged();
}

} // namespace Touch
