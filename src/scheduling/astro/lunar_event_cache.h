#pragma once

// The next lunar events (phases, moonrise, moonset) held for the trigger
// engine and the scripts, so that a query costs a lookup instead of a run of
// the lunar series. A refresh computes three phase sets (a synodic month
// before now, now, a month after) and three rise-and-set searches (a day
// before, now, a day after); it runs on the caller's thread when the observer
// is set, or on a job thread of its own for `forceRecalc`, one job at a time.
//
// The process has one cache (`instance`, behind the free functions); tests
// make their own with a clock of their choosing.

#include "pellin_core/date_time.h"
#include "scheduling/astro/lunar_ephemeris.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct GeoCoord;

namespace Lunar {

// The observer of a place: a hemisphere byte of 255 leaves that coordinate 0;
// any other non-zero byte is south or west.
Observer observerAt(const GeoCoord& latitude, const GeoCoord& longitude);

class EventCache
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Callback = std::function<void(void*)>;

    static constexpr std::int64_t SynodicMonthSeconds = 2551442;
    static constexpr std::uint16_t NoIdentifier = 0xFFFF;
    static constexpr std::size_t IdentifierBlock = 32;
    static constexpr std::size_t MaxIdentifiers = 65535;

    explicit EventCache(Clock clock = {});
    // Waits for a running job.
    ~EventCache();
    EventCache(const EventCache&) = delete;
    EventCache& operator=(const EventCache&) = delete;

    static EventCache& instance();

    // Registers the callback and makes sure a refresh job runs; the callback
    // is called once, with the context, on the job's thread after a refresh
    // that began no earlier than the request. False (and nothing registered)
    // when every identifier is taken. A thread that cannot be started raises
    // std::system_error and the request waits for the next job.
    bool forceRecalc(Callback callback, void* context);

    // Refreshes the phases, sets the observer, logs the Moon's altitude and
    // refreshes rise and set, all on the calling thread. A hemisphere byte of
    // 255 leaves that coordinate 0; any other non-zero byte is south or west.
    void setObserverLocation(const GeoCoord& latitude, const GeoCoord& longitude);
    void setObserver(const Observer& observer);
    Observer observer() const;

    // The kind's entry of set (or map) 0 and 1; invalid values for any other
    // kind and before the first refresh.
    std::pair<DateTime, DateTime> cachedEvent(int kind) const;
    // The next event of the kind after the date: from the cache when the date
    // lies in its window, computed afresh (and not stored) otherwise. Invalid
    // for kinds above 5, and for rise and set before the first refresh.
    DateTime eventAfter(int kind, const DateTime& date) const;
    // True when the next cached phase or rise-or-set has passed.
    bool needsRecalc(const DateTime& now) const;
    void logNextEvents() const;

    void refreshPhases();
    void refreshRiseSet();

private:
    struct Request
    {
        Callback callback;
        void* context = nullptr;
    };

    std::chrono::system_clock::time_point now() const;
    std::uint16_t takeIdentifier();
    void runJob();

    Clock m_clock;

    mutable std::mutex m_observerMutex;
    Observer m_observer;

    mutable std::mutex m_phaseMutex;
    std::array<PhaseSet, 3> m_phases;
    std::atomic<std::uint32_t> m_phaseDate{0}; // year << 16 | month << 8 | day; 0 for none
    std::atomic<int> m_nextPhaseKind{4};

    mutable std::mutex m_riseSetMutex;
    std::array<std::map<int, DateTime>, 3> m_riseSet;
    std::atomic<std::uint32_t> m_riseSetDate{0};
    std::atomic<int> m_nextRiseSetKind{6};

    std::mutex m_registryMutex;
    std::map<std::uint16_t, Request> m_requests;
    std::vector<bool> m_usedIdentifiers;
    std::size_t m_lowestFree = 0;
    bool m_jobRunning = false;
    std::thread m_job;
};

// The process-wide cache.
bool forceRecalc(EventCache::Callback callback, void* context);
void setObserverLocation(const GeoCoord& latitude, const GeoCoord& longitude);
std::pair<DateTime, DateTime> cachedEvent(int kind);
DateTime eventAfter(int kind, const DateTime& date);
bool needsRecalc(const DateTime& now);
void logNextEvents();

} // namespace Lunar
