#pragma once

// The moments of the project's lunar triggers in a project simulation. A
// lunar trigger fires at its moon event (a phase, moonrise or moonset) plus
// its offset in minutes, read in the project's wall time. The simulation
// moves the wall time on minute by minute, or jumps it; each step hands the
// time here, and the triggers whose moment fell after the previous step and
// no later than this one come back to be fired, each once. A trigger's next
// moment is worked out once and kept, so that a step costs a comparison
// until it passes (a moonrise search runs the lunar series once a minute of
// searched time). A step back in time and a new place aim every trigger
// afresh without firing any; so does the first step after a reset, since
// nothing is known to have passed.
//
// Engine thread, except nextMoment, which any thread may ask.

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

class LunarTriggerClock
{
public:
    struct Trigger
    {
        std::int32_t id = -1;
        int kind = 0; // the lunar event kind, 0 new moon to 5 moonset
        std::int32_t offsetMinutes = 0;

        bool operator==(const Trigger&) const = default;
    };

    // The first event of the kind strictly after a UTC instant, as a UTC
    // instant; invalid when none is known (no place, say).
    using NextEvent = std::function<QDateTime(int kind, const QDateTime& afterUtc)>;
    // The project's wall time of a UTC instant, in the UTC time spec.
    using WallTime = std::function<QDateTime(const QDateTime& utc)>;

    // No moon event is more than this many times looked past in one aim.
    static constexpr int MaxEventsPerAim = 16;

    LunarTriggerClock(NextEvent nextEvent, WallTime wallTime);

    // The wall time is now `now` (UTC time spec); `triggers` are the lunar
    // triggers as they are now, and `placeGeneration` changes with the place
    // the moon events are worked out for. Returns the triggers due, in the
    // order given.
    std::vector<std::int32_t> step(const QDateTime& now, const std::vector<Trigger>& triggers,
                                   std::uint64_t placeGeneration);
    // The wall time at which the trigger fires next; invalid when it is not
    // aimed or no event is known.
    QDateTime nextMoment(std::int32_t triggerId) const;
    // Forgets the time and every moment (a simulation reset or stop).
    void reset();

private:
    struct Aimed
    {
        Trigger trigger;
        QDateTime moment;
    };

    // The trigger's first moment strictly after the wall time.
    QDateTime momentAfter(const Trigger& trigger, const QDateTime& wall) const;
    // Fires the trigger when its moment has come and aims it past now.
    void advance(Aimed& aimed, const QDateTime& now, std::vector<std::int32_t>& due) const;

    NextEvent m_nextEvent;
    WallTime m_wallTime;
    // Guards the moments for readers on other threads.
    mutable std::mutex m_mutex;
    std::map<std::int32_t, Aimed> m_aimed;
    QDateTime m_last;
    std::uint64_t m_placeGeneration = 0;
};
