#include "touch/schedule_view_state.h"

#include "touch/touch_ids.h"

#include <QDateTime>

#include <algorithm>

namespace Touch {

ScheduleViewState::ScheduleViewState(QObject* parent)
    : QObject(parent)
{
    reset();
}

ScheduleViewState::~ScheduleViewState() = default;

void ScheduleViewState::setSelectedDate(const QDate& date)
{
    // A page moved to the panel's today goes on following it; moved
    // elsewhere it stays where the user put it.
    m_followsToday = m_today.isValid() && date == m_today;
    if (date == m_selectedDate)
        return;
    m_selectedDate = date;
    m_rangeStart = date;
    m_rangeEnd = date.addDays(m_viewLength);
    emit selectedDateChanged(date);
    emit viewDateRangeChanged(m_rangeStart, m_rangeEnd);
}

int ScheduleViewState::getViewLength() const
{
    return static_cast<int>(m_rangeStart.daysTo(m_rangeEnd));
}

void ScheduleViewState::setViewLength(int days)
{
    if (days <= 0 || days == m_viewLength)
        return;
    m_viewLength = days;
    m_maxViewLength = std::max(m_maxViewLength, days);
    m_rangeStart = m_selectedDate;
    m_rangeEnd = m_selectedDate.addDays(days);
    emit viewDateRangeChanged(m_rangeStart, m_rangeEnd);
}

void ScheduleViewState::setMaxViewLength(int days)
{
    days = std::max(days, m_viewLength);
    if (days == m_maxViewLength)
        return;
    m_maxViewLength = days;
    if (clampViewEnd())
        emit viewDateRangeChanged(m_rangeStart, m_rangeEnd);
}

void ScheduleViewState::expandDateRange(int direction)
{
    const QDate start = m_rangeStart;
    const QDate end = m_rangeEnd;
    if (direction == Forward) {
        m_rangeEnd = m_rangeEnd.addDays(m_expansionStep);
        clampViewStart();
    } else if (direction == Backward) {
        m_rangeStart = m_rangeStart.addDays(-m_expansionStep);
        clampViewEnd();
    }
    if (m_rangeStart != start || m_rangeEnd != end)
        emit viewDateRangeChanged(m_rangeStart, m_rangeEnd);
}

bool ScheduleViewState::clampViewEnd()
{
    if (getViewLength() <= m_maxViewLength)
        return false;
    m_rangeEnd = m_rangeStart.addDays(m_maxViewLength);
    return true;
}

bool ScheduleViewState::clampViewStart()
{
    if (getViewLength() <= m_maxViewLength)
        return false;
    m_rangeStart = m_rangeEnd.addDays(-m_maxViewLength);
    return true;
}

void ScheduleViewState::selectInstance(int eventId, const QDate& instanceDate)
{
    if (eventId == m_selectedEventId && instanceDate == m_selectedInstanceDate)
        return;
    m_selectedEventId = eventId;
    m_selectedInstanceDate = instanceDate;
    emit instanceSelectionChanged(eventId, instanceDate);
}

void ScheduleViewState::clearSelection()
{
    if (m_selectedEventId == -1 && !m_selectedInstanceDate.isValid())
        return;
    m_selectedEventId = -1;
    m_selectedInstanceDate = QDate();
    emit instanceSelectionChanged(-1, QDate());
}

void ScheduleViewState::setFilterSize(Pellin::Bitvector& filter, std::uint32_t largestId)
{
    if (largestId == NoId)
        return;
    filter.resize(std::min<std::size_t>(static_cast<std::size_t>(largestId) + 1, MaxFilterBits));
}

void ScheduleViewState::setOneVisible(Pellin::Bitvector& filter, std::uint32_t id, bool visible)
{
    // The coordinator sizes the filters before the theme can change them; an
    // id beyond is one the project does not have.
    if (id >= filter.size() || filter.test(id) == visible)
        return;
    filter.set(id, visible);
    emit eventFiltersChanged();
}

void ScheduleViewState::setManyVisible(Pellin::Bitvector& filter, const Pellin::Bitvector& ids, bool visible)
{
    Pellin::Bitvector sized = ids;
    sized.resize(filter.size());
    if (visible)
        filter |= sized;
    else
        filter -= sized;
    emit eventFiltersChanged();
}

void ScheduleViewState::hideAll(Pellin::Bitvector& filter)
{
    if (filter.none())
        return;
    filter.reset();
    emit eventFiltersChanged();
}

void ScheduleViewState::showAll(Pellin::Bitvector& filter)
{
    if (filter.empty() || filter.all())
        return;
    filter.set();
    emit eventFiltersChanged();
}

void ScheduleViewState::setSpaceFilterSize(std::uint32_t largestId)
{
    setFilterSize(m_visibleSpaces, largestId);
}

void ScheduleViewState::setEventsForSpaceVisible(std::uint32_t spaceId, bool visible)
{
    setOneVisible(m_visibleSpaces, spaceId, visible);
}

void ScheduleViewState::setEventsForSpacesVisible(const Pellin::Bitvector& spaceIds, bool visible)
{
    setManyVisible(m_visibleSpaces, spaceIds, visible);
}

void ScheduleViewState::hideAllSpaceEvents()
{
    hideAll(m_visibleSpaces);
}

void ScheduleViewState::showAllSpaceEvents()
{
    showAll(m_visibleSpaces);
}

bool ScheduleViewState::areSpaceEventsVisible(std::uint32_t spaceId) const
{
    return Pellin::safeBitvectorTest(m_visibleSpaces, spaceId);
}

void ScheduleViewState::setTagSetFilterSize(std::uint32_t largestId)
{
    setFilterSize(m_visibleTagSets, largestId);
}

void ScheduleViewState::setEventsForTagSetVisible(std::uint32_t tagSetId, bool visible)
{
    setOneVisible(m_visibleTagSets, tagSetId, visible);
}

void ScheduleViewState::setEventsForTagSetsVisible(const Pellin::Bitvector& tagSetIds, bool visible)
{
    setManyVisible(m_visibleTagSets, tagSetIds, visible);
}

void ScheduleViewState::hideAllTagSetEvents()
{
    hideAll(m_visibleTagSets);
}

void ScheduleViewState::showAllTagSetEvents()
{
    showAll(m_visibleTagSets);
}

bool ScheduleViewState::areTagSetEventsVisible(std::uint32_t tagSetId) const
{
    return Pellin::safeBitvectorTest(m_visibleTagSets, tagSetId);
}

void ScheduleViewState::followToday(const QDate& today)
{
    if (!today.isValid() || today == m_today)
        return;
    m_today = today;
    if (m_followsToday)
        setSelectedDate(today);
}

void ScheduleViewState::reset()
{
    m_selectedDate = m_today.isValid() ? m_today : QDateTime::currentDateTime().date();
    m_followsToday = true;
    m_visibleSpaces.clear();
    m_visibleTagSets.clear();
    m_rangeStart = m_selectedDate;
    m_rangeEnd = m_selectedDate.addDays(m_viewLength);
    clearSelection();
}

} // namespace Touch
