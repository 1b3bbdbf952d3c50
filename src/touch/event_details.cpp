/*
 * Tracks one event or one of its occurrences, telling listeners of a changed extent or series
 * through detailsChanged and of validity through validityChanged. Setting the id or the date sends
 * no signal, so a caller sets them before the extent.
 */
#include "touch/event_details.h"

namespace Touch {

EventDetails::EventDetails(QObject* parent)
    : QObject(parent)
{
}

EventDetails::~EventDetails() = default;

const Scheduling::Extent& EventDetails::emptyExtent()
{
    static const Scheduling::Extent extent;
    return extent;
}

const EventSeriesPart& EventDetails::emptySeries()
{
    static const EventSeriesPart series;
    return series;
}

void EventDetails::setExtent(const Scheduling::Extent& extent)
{
    if (m_extent == extent)
        return;
    m_extent = extent;
    emit detailsChanged();
}

void EventDetails::setRecurrence(const EventSeriesPart& series)
{
    // None is told by address: a default-built series passed from elsewhere equals the empty one
    // yet counts as a series.
    const bool hasSeries = &series != &emptySeries();
    if (hasSeries == m_hasSeries && m_series == series)
        return;
    m_series = series;
    m_hasSeries = hasSeries;
    emit detailsChanged();
}

bool EventDetails::isEmpty() const
{
    return m_eventId == -1 && !hasExtent() && !hasRecurrence();
}

bool EventDetails::isInstance() const
{
    return !isEmpty() && m_instanceDate.isValid();
}

bool EventDetails::isValid() const
{
    return m_validFlag && m_eventId != -1 && hasExtent();
}

void EventDetails::setValid(bool valid)
{
    if (valid == m_validFlag)
        return;
    m_validFlag = valid;
    emit validityChanged(valid);
}

void EventDetails::clear()
{
    // Read before the fields are reset, since isValid is false afterwards in any case. m_validFlag
    // is left as it was.
    const bool wasValid = isValid();
    m_eventId = -1;
    m_instanceDate = QDate();
    m_extent = emptyExtent();
    m_series = emptySeries();
    m_hasSeries = false;
    if (wasValid)
        emit validityChanged(false);
}

} // namespace Touch
