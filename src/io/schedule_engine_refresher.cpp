/*
 * Passes a schedule view's requests to the schedule engine, reading the clock anew at each update
 * or change so that fades begin at the present engine time, and answers occurrence questions from
 * the engine's model.
 */
#include "io/schedule_engine_refresher.h"

#include "io/schedule_engine.h"
#include "io/schedule_playback_model.h"

#include <utility>

ScheduleEngineRefresher::ScheduleEngineRefresher(ScheduleEngine& schedule, Clock engineTime)
    : m_schedule(&schedule)
    , m_engineTime(std::move(engineTime))
{
}

ScheduleEngineRefresher::~ScheduleEngineRefresher() = default;

void ScheduleEngineRefresher::refresh(const QDate& date, const QTime& time)
{
    m_schedule->update(date, time, m_engineTime());
}

int ScheduleEngineRefresher::processScheduleChanges()
{
    return m_schedule->processScheduleChanges(m_engineTime());
}

std::pair<QDateTime, QDateTime> ScheduleEngineRefresher::getWindow() const
{
    return {m_schedule->getWindowStart(), m_schedule->getWindowStart()};
}

bool ScheduleEngineRefresher::hasOccurrenceOn(std::uint32_t eventId, const QDate& date) const
{
    for (const Scheduling::EventInstance* occurrence : m_schedule->getModel().getOccurrencesOf(eventId)) {
        // A valid seriesDate decides the day even when the start falls on another one; without it
        // the date of the start counts.
        const QDate own = occurrence->seriesDate.isValid() ? occurrence->seriesDate : occurrence->start.date();
        if (own == date)
            return true;
    }
    return false;
}

bool ScheduleEngineRefresher::hasOccurrences(std::uint32_t eventId) const
{
    return m_schedule->getModel().hasOccurrencesOf(eventId);
}
