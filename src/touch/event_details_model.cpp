/*
 * Fills the rows of the event summary from one shared EventDetails, with empty parts standing in
 * when none is held. setDetails() moves the signal connections to the new object, and changes of
 * its validity pass through setValid(), which refreshes the rows and tells listeners. The name and
 * task text are looked up by event id on each call.
 */
#include "touch/event_details_model.h"

#include "touch/event_details.h"
#include "touch/event_display_data_cache.h"

namespace Touch {

EventDetailsModel::EventDetailsModel(const EventDisplayDataCache& displayData, QObject* parent)
    : Scheduling::EventSummaryModel(parent)
    , m_displayData(displayData)
{
}

EventDetailsModel::~EventDetailsModel() = default;

void EventDetailsModel::setDetails(std::shared_ptr<EventDetails> details)
{
    if (details == m_details)
        return;
    // Other owners may keep the old details alive, so without this their signals would still drive
    // this model.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_details = std::move(details);
    if (m_details) {
        m_connections.push_back(connect(m_details.get(), &EventDetails::validityChanged, this, &EventDetailsModel::setValid));
        m_connections.push_back(connect(m_details.get(), &EventDetails::detailsChanged, this, &EventDetailsModel::announceAllRows));
    }
    setValid(m_details && m_details->isValid());
}

void EventDetailsModel::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    // Stored before anything is emitted, because hasEvent() returns it to views that refresh on
    // the signals.
    m_valid = valid;
    announceAllRows();
    emit validDetailsChanged(valid);
}

void EventDetailsModel::announceAllRows()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1), {});
}

void EventDetailsModel::clear()
{
    // Comes first because setDetails(nullptr) returns early when no details are held, and a flag
    // set through setValid() would then stay true.
    setValid(false);
    setDetails(nullptr);
}

QString EventDetailsModel::getEventName() const
{
    return m_details ? m_displayData.displayData(m_details->eventId()).name : QString();
}

const Scheduling::Extent& EventDetailsModel::extent() const
{
    return m_details ? m_details->extent() : EventDetails::emptyExtent();
}

const Scheduling::RecurrenceRule& EventDetailsModel::recurrenceRule() const
{
    return (m_details ? m_details->series() : EventDetails::emptySeries()).rule;
}

const Scheduling::RecurrenceEnd& EventDetailsModel::recurrenceEnd() const
{
    return (m_details ? m_details->series() : EventDetails::emptySeries()).end;
}

QString EventDetailsModel::taskText() const
{
    // No entry is ever stored under -1, so without details the description is empty.
    const int eventId = m_details ? m_details->eventId() : -1;
    const EventDisplayDataCache::Description description = m_displayData.description(eventId);
    return activationText(description.objectName, description.containerName);
}

QString EventDetailsModel::autoEndText() const
{
    return QStringLiteral("Ends automatically");
}

} // namespace Touch
