/*
 * Translates between QML's date-times and the days of the schedule view state, in both directions.
 * Getters read the state on every call and requests go straight to it, so nothing is stored here
 * but the pointer. The state's signals are re-emitted with converted values, which is how bindings
 * learn of a change.
 */
#include "touch/v1/qml_schedule_view_state.h"

#include "touch/schedule_view_state.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_id_set.h"

namespace Touch::V1 {

QmlScheduleViewState::QmlScheduleViewState(ScheduleViewState* state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    // Leaves a wrapper with no connections: its dates then read as invalid date-times, its filters
    // as empty sets, and its requests do nothing.
    if (!m_state)
        return;
    connect(m_state, &ScheduleViewState::selectedDateChanged, this,
            [this](const QDate& date) { emit selectedDateChanged(toUtcDateTime(date)); });
    // The state reports the range in one signal, but the two ends are separate properties with a
    // notify signal each. Both are emitted even if only one end has moved.
    connect(m_state, &ScheduleViewState::viewDateRangeChanged, this, [this](const QDate& start, const QDate& end) {
        emit scheduleStartChanged(toUtcDateTime(start));
        emit scheduleEndChanged(toUtcDateTime(end));
    });
    // Both filter properties name this one signal, so a change to the spaces also makes bindings
    // on the tag sets read again, and the other way round.
    connect(m_state, &ScheduleViewState::eventFiltersChanged, this, &QmlScheduleViewState::eventFiltersChanged);
    connect(m_state, &ScheduleViewState::instanceSelectionChanged, this,
            [this] { emit instanceSelectionChanged(); });
}

QmlScheduleViewState::~QmlScheduleViewState() = default;

QDateTime QmlScheduleViewState::selectedDate() const
{
    return m_state ? toUtcDateTime(m_state->getSelectedDate()) : QDateTime();
}

void QmlScheduleViewState::setSelectedDate(const QDateTime& dateTime)
{
    const QDate date = toUtcDate(dateTime);
    if (m_state && date.isValid())
        m_state->setSelectedDate(date);
}

QDateTime QmlScheduleViewState::scheduleStart() const
{
    return m_state ? toUtcDateTime(m_state->getRangeStart()) : QDateTime();
}

QDateTime QmlScheduleViewState::scheduleEnd() const
{
    return m_state ? toUtcDateTime(m_state->getRangeEnd()) : QDateTime();
}

QVariant QmlScheduleViewState::visibleSpaces() const
{
    // The empty set goes through the same conversion, so a theme gets the same kind of value with
    // or without a state.
    return idSetToVariant(m_state ? m_state->visibleSpaces() : Pellin::Bitvector());
}

QVariant QmlScheduleViewState::visibleTagSets() const
{
    return idSetToVariant(m_state ? m_state->visibleTagSets() : Pellin::Bitvector());
}

// Returns nothing; a new range reaches the theme through viewDateRangeChanged and the two signals
// emitted for it.
void QmlScheduleViewState::expandDateRangeForward()
{
    if (m_state)
        m_state->expandDateRange(ScheduleViewState::Forward);
}

void QmlScheduleViewState::expandDateRangeBackward()
{
    if (m_state)
        m_state->expandDateRange(ScheduleViewState::Backward);
}

void QmlScheduleViewState::setEventsForSpaceVisible(uint spaceId, bool visible)
{
    if (m_state)
        m_state->setEventsForSpaceVisible(spaceId, visible);
}

void QmlScheduleViewState::setEventsForTagSetVisible(uint tagSetId, bool visible)
{
    if (m_state)
        m_state->setEventsForTagSetVisible(tagSetId, visible);
}

void QmlScheduleViewState::selectInstance(int eventId, const QDateTime& dateTime)
{
    if (m_state)
        m_state->selectInstance(eventId, toUtcDate(dateTime));
}

void QmlScheduleViewState::clearSelection()
{
    if (m_state)
        m_state->clearSelection();
}

} // namespace Touch::V1
