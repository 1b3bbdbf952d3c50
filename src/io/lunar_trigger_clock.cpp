#include "io/lunar_trigger_clock.h"

#include <QTimeZone>

#include <utility>

namespace {

// Wall clocks run up to 14 hours from UTC: a wall time read as UTC and taken
// back a day is no later than the instant it names.
constexpr qint64 SearchLeadSeconds = 86400;

} // namespace

LunarTriggerClock::LunarTriggerClock(NextEvent nextEvent, WallTime wallTime)
    : m_nextEvent(std::move(nextEvent))
    , m_wallTime(std::move(wallTime))
{
}

QDateTime LunarTriggerClock::momentAfter(const Trigger& trigger, const QDateTime& wall) const
{
    const qint64 offsetSeconds = qint64(trigger.offsetMinutes) * 60;
    QDateTime search =
        QDateTime(wall.date(), wall.time(), QTimeZone::utc()).addSecs(-offsetSeconds - SearchLeadSeconds);
    for (int looked = 0; looked < MaxEventsPerAim; ++looked) {
        const QDateTime event = m_nextEvent(trigger.kind, search);
        if (!event.isValid())
            return {};
        const QDateTime moment = m_wallTime(event).addSecs(offsetSeconds);
        if (moment > wall)
            return moment;
        search = event;
    }
    return {};
}

void LunarTriggerClock::advance(Aimed& aimed, const QDateTime& now, std::vector<std::int32_t>& due) const
{
    if (!aimed.moment.isValid() || aimed.moment > now)
        return;
    due.push_back(aimed.trigger.id);
    // Several moments passed in one jump fire the trigger once.
    aimed.moment = momentAfter(aimed.trigger, now);
}

std::vector<std::int32_t> LunarTriggerClock::step(const QDateTime& now, const std::vector<Trigger>& triggers,
                                                  std::uint64_t placeGeneration)
{
    std::vector<std::int32_t> due;
    if (!now.isValid())
        return due;
    std::lock_guard lock(m_mutex);
    const bool afresh = !m_last.isValid() || now < m_last || placeGeneration != m_placeGeneration;
    std::map<std::int32_t, Aimed> aimed;
    for (const Trigger& trigger : triggers) {
        const auto kept = m_aimed.find(trigger.id);
        Aimed next{trigger, {}};
        if (!afresh && kept != m_aimed.end() && kept->second.trigger == trigger) {
            next.moment = kept->second.moment;
            advance(next, now, due);
        } else if (!afresh) {
            // New or changed since the last step: a moment between the two
            // steps has come as well.
            next.moment = momentAfter(trigger, m_last);
            advance(next, now, due);
        } else {
            next.moment = momentAfter(trigger, now);
        }
        aimed.insert_or_assign(trigger.id, std::move(next));
    }
    m_aimed = std::move(aimed);
    m_last = now;
    m_placeGeneration = placeGeneration;
    return due;
}

QDateTime LunarTriggerClock::nextMoment(std::int32_t triggerId) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_aimed.find(triggerId);
    return found == m_aimed.end() ? QDateTime() : found->second.moment;
}

void LunarTriggerClock::reset()
{
    std::lock_guard lock(m_mutex);
    m_aimed.clear();
    m_last = QDateTime();
}
