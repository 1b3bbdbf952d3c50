/*
 * Keeps the times in a vector ordered by source number, so the winner is simply the front entry.
 * Setting and clearing compare the touched place with the front and signal only when the winner or
 * its time changes; a change further back stays silent.
 */
#include "plan/time_cursor.h"

#include <algorithm>

TimeCursor::TimeCursor(QObject* parent)
    : QObject(parent)
{
}

TimeCursor::~TimeCursor() = default;

std::optional<std::chrono::milliseconds> TimeCursor::time() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.front().first;
}

std::optional<TimeCursor::TimeType> TimeCursor::timeType() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.front().second;
}

std::optional<std::chrono::milliseconds> TimeCursor::timeOf(TimeType type) const
{
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [type](const auto& held) { return held.second == type; });
    if (entry == m_entries.end())
        return std::nullopt;
    return entry->first;
}

void TimeCursor::setTime(std::chrono::milliseconds time, TimeType type)
{
    // Finds the source's own entry or the place that keeps the order: with Pointer and Playhead
    // held, Simulation goes in at index 1 and emits nothing.
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), type,
                                        [](const auto& entry, TimeType wanted) { return entry.second < wanted; });
    if (place != m_entries.end() && place->second == type) {
        if (place->first == time)
            return;
        place->first = time;
        if (place == m_entries.begin())
            emit timeChanged(time);
        return;
    }
    // Read before the insertion, which invalidates the iterator.
    const bool first = place == m_entries.begin();
    m_entries.insert(place, {time, type});
    if (first) {
        emit timeTypeChanged(type);
        emit timeChanged(time);
    }
}

void TimeCursor::clearTime(TimeType type)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [type](const auto& entry) { return entry.second == type; });
    if (found == m_entries.end())
        return;
    const bool first = found == m_entries.begin();
    m_entries.erase(found);
    // The next source moves up to the front, so both signals carry its values, or nullopt when
    // none is left.
    if (first) {
        emit timeTypeChanged(timeType());
        emit timeChanged(time());
    }
}

void TimeCursor::clear()
{
    if (m_entries.empty())
        return;
    m_entries.clear();
    emit timeTypeChanged(std::nullopt);
    emit timeChanged(std::nullopt);
}
