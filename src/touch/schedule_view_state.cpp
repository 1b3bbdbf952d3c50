#include "touch/schedule_view_state.h"

#include "touch/touch_ids.h"

#include <algorithm>

namespace Touch {

namespace {

std::size_t filterSize(std::uint32_t largestId)
{
    if (largestId == NoId)
        return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(largestId) + 1, ScheduleViewState::MaxFilterBits);
}

} // namespace

ScheduleViewState::ScheduleViewState(QObject* parent)
    : QObject(parent)
    , m_selectedDate(QDate::currentDate())
{
    updateRange();
}

ScheduleViewState::~ScheduleViewState() = default;

void ScheduleViewState::setSelectedDate(const QDate& date)
{
    if (!date.isValid() || date == m_selectedDate)
        return;
    m_selectedDate = date;
    emit selectedDateChanged();
    updateRange();
}

void ScheduleViewState::setDayCount(int days)
{
    days = std::clamp(days, 1, 366);
    if (days == m_dayCount)
        return;
    m_dayCount = days;
    updateRange();
}

void ScheduleViewState::updateRange()
{
    const QDate start = m_selectedDate;
    const QDate end = m_selectedDate.addDays(m_dayCount);
    if (start == m_rangeStart && end == m_rangeEnd)
        return;
    m_rangeStart = start;
    m_rangeEnd = end;
    emit viewDateRangeChanged();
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
    selectInstance(-1, QDate());
}

void ScheduleViewState::resizeSpaceFilter(std::uint32_t largestId)
{
    m_spaces.resize(filterSize(largestId), false);
}

void ScheduleViewState::resizeTagSetFilter(std::uint32_t largestId)
{
    m_tagSets.resize(filterSize(largestId), false);
}

void ScheduleViewState::showAllSpacesAndTagSets()
{
    const bool changed = std::find(m_spaces.begin(), m_spaces.end(), false) != m_spaces.end() ||
                         std::find(m_tagSets.begin(), m_tagSets.end(), false) != m_tagSets.end();
    std::fill(m_spaces.begin(), m_spaces.end(), true);
    std::fill(m_tagSets.begin(), m_tagSets.end(), true);
    if (changed)
        emit eventFiltersChanged();
}

void ScheduleViewState::setSpaceVisible(std::uint32_t spaceId, bool visible)
{
    if (spaceId >= m_spaces.size() || m_spaces[spaceId] == visible)
        return;
    m_spaces[spaceId] = visible;
    emit eventFiltersChanged();
}

void ScheduleViewState::setTagSetVisible(std::uint32_t tagSetId, bool visible)
{
    if (tagSetId >= m_tagSets.size() || m_tagSets[tagSetId] == visible)
        return;
    m_tagSets[tagSetId] = visible;
    emit eventFiltersChanged();
}

bool ScheduleViewState::isSpaceVisible(std::uint32_t spaceId) const
{
    return spaceId < m_spaces.size() && m_spaces[spaceId];
}

bool ScheduleViewState::isTagSetVisible(std::uint32_t tagSetId) const
{
    return tagSetId < m_tagSets.size() && m_tagSets[tagSetId];
}

void ScheduleViewState::reset()
{
    m_spaces.clear();
    m_tagSets.clear();
    const QDate today = QDate::currentDate();
    if (today != m_selectedDate) {
        m_selectedDate = today;
        emit selectedDateChanged();
    }
    updateRange();
    clearSelection();
}

} // namespace Touch
