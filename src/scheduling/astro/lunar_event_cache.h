#pragma once

// The next lunar events (phases, moonrise, moonset) held for the trigger
// engine and the scripts, so that a query costs a lookup instead of a run of
// the lunar series. A refresh computes three phase sets (a synodic month
// before now, now, a month after) and three rise-and-set searches (a day
// before, now, a day after); it runs on the caller's thread when the observer
// is set, or on a job thread of its own for `forceRecalc`, one job at a time.
//
// Moonrise and moonset depend on the place, the phases do not. Until a place
// is set, and after it is cleared (a project without a location), rise and
// set answer invalid: the Moon of latitude and longitude 0 is no answer for a
// project that names no place. The first such question logs why, once.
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
#include <optional>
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
    // Forgets the place and the rise and set worked out for it; the next
    // question about them logs once that the place is unknown.
    void clearObserver();
    bool hasObserver() const;
    // Latitude and longitude 0 while there is no place.
    Observer observer() const;
    // Changes whenever the place is set or cleared: whoever keeps times
    // worked out from the cache works them out again.
    std::uint64_t placeGeneration() const { return m_placeGeneration.load(); }

    // The kind's entry of set (or map) 0 and 1; invalid values for any other
    // kind and before the first refresh.
    std::pair<DateTime, DateTime> cachedEvent(int kind) const;
    // The next event of the kind after the date: from the cache when the date
    // lies in its window, computed afresh (and not stored) otherwise. Invalid
    // for kinds above 5, and for rise and set before the first refresh.
    DateTime eventAfter(int kind, const DateTime& date) const;
    // The first event of the kind strictly after the date: a cached entry
    // when its search started no later than the date (so nothing lies between
    // the two), computed afresh otherwise. Invalid for kinds above 5, for an
    // invalid date, and for rise and set without a place.
    DateTime nextEvent(int kind, const DateTime& after) const;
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
    // The place with the generation it belongs to.
    std::pair<std::optional<Observer>, std::uint64_t> place() const;
    // False (after logging once) without a place.
    bool placeKnown() const;
    // cachedEvent without that check.
    std::pair<DateTime, DateTime> cachedEntries(int kind) const;
    // One search of rise and set, stored unless the place changed meanwhile.
    void refreshRiseSet(std::size_t index, std::int64_t startMs, const Observer& where, std::uint64_t generation);

    Clock m_clock;

    mutable std::mutex m_observerMutex;
    std::optional<Observer> m_observer;
    std::atomic<std::uint64_t> m_placeGeneration{0};
    mutable std::atomic<bool> m_unplacedReported{false};

    mutable std::mutex m_phaseMutex;
    std::array<PhaseSet, 3> m_phases;
    std::atomic<std::uint32_t> m_phaseDate{0}; // year << 16 | month << 8 | day; 0 for none
    std::atomic<int> m_nextPhaseKind{4};

    mutable std::mutex m_riseSetMutex;
    std::array<std::map<int, DateTime>, 3> m_riseSet;
    // Where each search started (milliseconds since 1970); none while empty.
    std::array<std::optional<std::int64_t>, 3> m_riseSetStart;
    std::atomic<std::uint32_t> m_riseSetDate{0};
    std::atomic<int> m_nextRiseSetKind{6};

    std::mutex m_registryMutex;
    std::map<std::uint16_t, Request> m_requests;
    std::vector<bool> m_usedIdentifiers;
    std::size_t m_lowestFree = 0;
    bool m_jobRunning = false;
    std::thread m_job;
};

} // namespace Lunar
