/*
 * Answers when the Moon's next events fall, from three phase searches and three rise-and-set
 * searches begun one cycle before the refresh, at it and one cycle after, and searches anew where
 * these do not reach. forceRecalc hands a refresh to a worker thread, which runs the registered
 * callbacks when it is done. Phases, rise and set, the place and the request registry each have a
 * mutex of their own. A generation number, raised whenever the place changes, lets a search begun
 * for an earlier place discard its result.
 */
#include "scheduling/astro/lunar_event_cache.h"

#include "pellin_core/geo_coord.h"
#include "pellin_core/log_message.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

namespace Lunar {

namespace {

constexpr int NoPhaseKind = 4;
// One past Moonset, because 4, the value that means no phase, is Moonrise in this group.
constexpr int NoRiseSetKind = 6;
constexpr std::int64_t DayMs = 86400000;

// The UTC calendar date of an instant, packed; 0 for none.
std::uint32_t packedUtcDate(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (seconds < 0 || gmtime_r(&t, &utc) == nullptr)
        return 0;
    // 5 March 2024 packs to 0x07E80305. Month and day start at 1, so a real date never packs to 0,
    // the mark for none.
    return (static_cast<std::uint32_t>(utc.tm_year + 1900) << 16) | (static_cast<std::uint32_t>(utc.tm_mon + 1) << 8)
        | static_cast<std::uint32_t>(utc.tm_mday);
}

std::uint32_t packedUtcDate(const DateTime& date)
{
    const long utc = date.toUTC();
    return utc == -1 ? 0 : packedUtcDate(utc);
}

std::int64_t secondsOf(std::chrono::system_clock::time_point time)
{
    // floor rounds towards the earlier second on both sides of 1970, where a plain duration_cast
    // would round towards zero.
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

DateTime entryOf(const std::map<int, DateTime>& map, int kind)
{
    // The maps are empty until the first refresh and after the place is cleared, so a missing kind
    // is normal and reads as an invalid time.
    const auto it = map.find(kind);
    return it == map.end() ? DateTime() : it->second;
}

// The cached answer for a date: s0 while the date lies no more than one cycle
// before it, s1 or s2 between the entries; nullopt outside the window.
std::optional<DateTime> fromWindow(const DateTime& date, const std::array<DateTime, 3>& entries, std::int64_t cycleSeconds)
{
    // All three entries are needed: with one missing, the next valid entry could be taken for the
    // following event although another lies between.
    for (const DateTime& entry : entries) {
        if (!entry.isValid())
            return std::nullopt;
    }
    const long q = date.toUTC();
    const long s0 = entries[0].toUTC();
    const long s1 = entries[1].toUTC();
    const long s2 = entries[2].toUTC();
    // With a cycle of 86400 and s0 at 100000, a date of 13600 is still accepted and 13599 is not,
    // since an earlier event could lie between. A date equal to an entry matches no range and
    // leads to a new search.
    if (q < s0 && s0 - q <= cycleSeconds)
        return entries[0];
    if (s0 < q && q < s1)
        return entries[1];
    // Two neighbouring searches may find the same moonrise, as moonrises are usually more than a
    // day apart. If s0 equals s1, the range between them is empty and this test decides.
    if (s1 < q && q < s2)
        return entries[2];
    return std::nullopt;
}

std::string dateAndTime(const DateTime& date)
{
    if (!date.isValid())
        return "(none)";
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[48];
    std::snprintf(text, sizeof text, "%02d %s %d %.2d:%.2d", date.day(), months[date.month_], date.year(),
                  int{date.hours_}, int{date.minutes_});
    return text;
}

} // namespace

// 52 degrees 30 minutes north and 13 degrees 24 minutes east become latitude 52.5 and
// longitudeWest -13.4. An unset coordinate leaves its field at 0.
Observer observerAt(const GeoCoord& latitude, const GeoCoord& longitude)
{
    const auto degrees = [](const GeoCoord& c) { return c.degrees + c.minutes / 60.0; };
    Observer where;
    if (latitude.negative != 0xFF)
        where.latitude = latitude.negative != 0 ? -degrees(latitude) : degrees(latitude);
    // West is positive here; any non-zero hemisphere byte is west, as GeoCoord reads it.
    if (longitude.negative != 0xFF)
        where.longitudeWest = longitude.negative != 0 ? degrees(longitude) : -degrees(longitude);
    return where;
}

EventCache::EventCache(Clock clock)
    : m_clock(std::move(clock))
{
}

EventCache::~EventCache()
{
    std::thread job;
    {
        std::lock_guard lock(m_registryMutex);
        // The thread is moved out under the lock but joined without it: runJob needs this mutex to
        // finish, so joining while holding it would deadlock.
        job = std::move(m_job);
    }
    if (job.joinable())
        job.join();
}

EventCache& EventCache::instance()
{
    // Construction happens once even when threads ask together, and destruction at exit waits for
    // a job still running.
    static EventCache cache;
    return cache;
}

std::chrono::system_clock::time_point EventCache::now() const
{
    return m_clock ? m_clock() : std::chrono::system_clock::now();
}

void EventCache::setObserver(const Observer& observer)
{
    std::lock_guard lock(m_observerMutex);
    m_observer = observer;
    // Raised under the same lock that guards the place, so place() can never pair the new place
    // with the old number. The rise and set maps are left alone; setObserverLocation follows with
    // refreshRiseSet to replace them.
    ++m_placeGeneration;
    m_unplacedReported = false;
}

void EventCache::clearObserver()
{
    {
        std::lock_guard lock(m_observerMutex);
        m_observer.reset();
        ++m_placeGeneration;
        m_unplacedReported = false;
    }
    // After the generation moved: a search still running for the old place
    // finds it changed when it comes to store, and drops its result.
    std::lock_guard lock(m_riseSetMutex);
    for (std::size_t i = 0; i < m_riseSet.size(); ++i) {
        m_riseSet[i].clear();
        m_riseSetStart[i].reset();
    }
    // Date 0 makes eventAfter give no rise or set until the next refresh, and the kind below keeps
    // needsRecalc from looking for an entry.
    m_riseSetDate = 0;
    m_nextRiseSetKind = NoRiseSetKind;
}

bool EventCache::hasObserver() const
{
    std::lock_guard lock(m_observerMutex);
    return m_observer.has_value();
}

Observer EventCache::observer() const
{
    std::lock_guard lock(m_observerMutex);
    // Without a place this is latitude 0, longitude 0, which looks like a real one, so the
    // searches in this class ask placeKnown first.
    return m_observer.value_or(Observer());
}

std::pair<std::optional<Observer>, std::uint64_t> EventCache::place() const
{
    std::lock_guard lock(m_observerMutex);
    return {m_observer, m_placeGeneration.load()};
}

bool EventCache::placeKnown() const
{
    if (hasObserver())
        return true;
    // exchange lets just one of several threads write the message. It stays silent afterwards
    // until the place is set or cleared.
    if (!m_unplacedReported.exchange(true))
        logMessage(LogCategory::Time, LogLevel::Normal,
                   "[lunar] Moonrise and moonset are unknown: the project has no location\n");
    return false;
}

void EventCache::refreshPhases()
{
    const auto current = now();
    const std::int64_t seconds = secondsOf(current);
    const auto from = [](std::int64_t s) { return DateTime::localFromUTC(static_cast<long>(s)); };
    {
        // The lock is taken anew for each of the three searches, so a waiting reader can get in
        // between them.
        std::lock_guard lock(m_phaseMutex);
        m_phases[0] = nextPhases(from(seconds - SynodicMonthSeconds));
    }
    {
        std::lock_guard lock(m_phaseMutex);
        const DateTime start = from(seconds);
        m_phases[1] = nextPhases(start);
        // Date and kind change under the same lock as the middle set, because eventAfter relies on
        // the date describing exactly that set.
        m_phaseDate = packedUtcDate(start);
        m_nextPhaseKind = m_phases[1].firstKind;
    }
    {
        std::lock_guard lock(m_phaseMutex);
        m_phases[2] = nextPhases(from(seconds + SynodicMonthSeconds));
    }
}

void EventCache::refreshRiseSet()
{
    // Rounding down to a whole minute makes the found times whole minutes too, as the search
    // advances in steps of 60000 ms: second 125 gives minute 2 and a start of 120000.
    const std::int64_t minute = secondsOf(now()) / 60;
    const std::int64_t start = minute * 60000;
    // Place and generation are taken once for all three searches, so a change halfway makes the
    // remaining results be dropped instead of mixing two places.
    const auto [where, generation] = place();
    if (!where)
        return; // nothing to search for; clearing the place emptied the maps
    // Index 0, 1 and 2 start a day before, at and a day after the current minute. The cast to a
    // signed type comes before the subtraction, since an unsigned 0 - 1 would wrap.
    for (std::size_t i = 0; i < m_riseSet.size(); ++i)
        refreshRiseSet(i, start + (static_cast<std::int64_t>(i) - 1) * DayMs, *where, generation);
}

void EventCache::refreshRiseSet(std::size_t index, std::int64_t startMs, const Observer& where,
                                std::uint64_t generation)
{
    // Held through the search: a question about rise and set waits for it
    // rather than reading a map half replaced.
    std::lock_guard lock(m_riseSetMutex);
    std::map<int, DateTime> events = calculateEventTimes(startMs, where);
    // The place changed while this searched: the change cleared the maps
    // (or refreshes them itself), and this result belongs to the old place.
    if (generation != m_placeGeneration.load())
        return;
    m_riseSet[index] = std::move(events);
    m_riseSetStart[index] = startMs;
    // Only the search that starts at the current minute defines the date of the cache and the
    // event to wait for.
    if (index != 1)
        return;
    m_riseSetDate = packedUtcDate(startMs / 1000);
    int next = NoRiseSetKind;
    long earliest = 0;
    for (const auto& [kind, time] : m_riseSet[1]) {
        if (!time.isValid())
            continue;
        const long utc = time.toUTC();
        // The test on the kind admits the first valid entry whatever its time, so the initial 0 in
        // earliest is never compared. With moonset at 14:00 and moonrise at 23:00, Moonset is
        // kept; with no valid entry the kind stays 6.
        if (next == NoRiseSetKind || utc < earliest) {
            next = kind;
            earliest = utc;
        }
    }
    m_nextRiseSetKind = next;
}

void EventCache::setObserverLocation(const GeoCoord& latitude, const GeoCoord& longitude)
{
    refreshPhases();

    const Observer where = observerAt(latitude, longitude);
    // The place must be stored before refreshRiseSet, which reads it back through place(). The
    // phases do not depend on it. All searches here run on the caller's thread.
    setObserver(where);

    const std::int64_t utcMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
    logMessage(LogCategory::Project, LogLevel::Debug, "Current moon altitude: %.2lf degrees",
               moonAltitude(Astro::TimeTypes::utcToDynamical(utcMs), where, true));

    refreshRiseSet();
}

std::pair<DateTime, DateTime> EventCache::cachedEvent(int kind) const
{
    // The check sits here and not in cachedEntries, so that logNextEvents can list what is cached
    // without setting off the message about the missing location.
    if ((kind == Moonrise || kind == Moonset) && !placeKnown())
        return {};
    return cachedEntries(kind);
}

std::pair<DateTime, DateTime> EventCache::cachedEntries(int kind) const
{
    if (kind >= NewMoon && kind <= ThirdQuarter) {
        std::lock_guard lock(m_phaseMutex);
        // The first time comes from the search begun a month before the refresh and may already be
        // past; the second was still ahead when the refresh ran.
        return {m_phases[0].phases[static_cast<std::size_t>(kind)], m_phases[1].phases[static_cast<std::size_t>(kind)]};
    }
    if (kind == Moonrise || kind == Moonset) {
        std::lock_guard lock(m_riseSetMutex);
        return {entryOf(m_riseSet[0], kind), entryOf(m_riseSet[1], kind)};
    }
    return {};
}

DateTime EventCache::eventAfter(int kind, const DateTime& date) const
{
    const std::uint32_t day = packedUtcDate(date);
    if (kind >= NewMoon && kind <= ThirdQuarter) {
        const auto k = static_cast<std::size_t>(kind);
        {
            std::lock_guard lock(m_phaseMutex);
            // A date on the UTC day of the refresh takes the middle entry without comparing the
            // time of day. Day 0 is excluded because it stands for no date.
            if (day != 0 && day == m_phaseDate)
                return m_phases[1].phases[k];
            const std::array<DateTime, 3> entries{m_phases[0].phases[k], m_phases[1].phases[k], m_phases[2].phases[k]};
            if (const auto cached = fromWindow(date, entries, SynodicMonthSeconds))
                return *cached;
        }
        if (!date.isValid())
            return {};
        // The search runs after the phase lock is released, so other readers need not wait for it.
        return nextPhases(date).phases[k];
    }
    if (kind == Moonrise || kind == Moonset) {
        // Without a place there is nothing to search for, and before the
        // first refresh nothing cached to answer from.
        if (!placeKnown() || m_riseSetDate == 0)
            return {};
        {
            std::lock_guard lock(m_riseSetMutex);
            if (day != 0 && day == m_riseSetDate)
                return entryOf(m_riseSet[1], kind);
            const std::array<DateTime, 3> entries{entryOf(m_riseSet[0], kind), entryOf(m_riseSet[1], kind),
                                                  entryOf(m_riseSet[2], kind)};
            if (const auto cached = fromWindow(date, entries, DayMs / 1000))
                return *cached;
        }
        const long q = date.toUTC();
        if (q == -1)
            return {};
        // Outside the cached window the caller's own thread searches, through as much as 30 days.
        // The widening to 64 bits comes before the multiplication, which could overflow where long
        // has 32 bits.
        return entryOf(calculateEventTimes(std::int64_t{q} * 1000, observer()), kind);
    }
    return {};
}

DateTime EventCache::nextEvent(int kind, const DateTime& after) const
{
    const long q = after.toUTC();
    if (q == -1)
        return {};
    // An entry is the first event after its search's start, so it is also
    // the first after any date between the start and itself.
    const auto firstAfter = [q](const DateTime& entry, long start) {
        // For a search begun at 1000 that found 5000, dates from 1000 to 4999 get that entry. An
        // earlier date might have missed an event before the search began, and 5000 itself needs a
        // later one.
        return entry.isValid() && start <= q && q < entry.toUTC();
    };
    if (kind >= NewMoon && kind <= ThirdQuarter) {
        const auto k = static_cast<std::size_t>(kind);
        {
            std::lock_guard lock(m_phaseMutex);
            // The order of the sets does not affect the answer: any entry that passes firstAfter
            // is the first event after the date.
            for (const PhaseSet& set : m_phases) {
                if (set.start.isValid() && firstAfter(set.phases[k], set.start.toUTC()))
                    return set.phases[k];
            }
        }
        return nextPhases(after).phases[k];
    }
    if (kind != Moonrise && kind != Moonset)
        return {};
    if (!placeKnown())
        return {};
    {
        std::lock_guard lock(m_riseSetMutex);
        for (std::size_t i = 0; i < m_riseSet.size(); ++i) {
            const DateTime entry = entryOf(m_riseSet[i], kind);
            // A slot without a start has not been filled since the place was last cleared, or at
            // all, and is passed over. Starts are whole minutes, so dividing by 1000 loses
            // nothing.
            if (m_riseSetStart[i] && firstAfter(entry, static_cast<long>(*m_riseSetStart[i] / 1000)))
                return entry;
        }
    }
    return entryOf(calculateEventTimes(std::int64_t{q} * 1000, observer()), kind);
}

// Reports whether the event that was next at the last refresh has passed, and leaves the refresh
// to the caller. The exact moment of the event does not count as passed.
bool EventCache::needsRecalc(const DateTime& now) const
{
    const int phaseKind = m_nextPhaseKind;
    if (phaseKind >= NewMoon && phaseKind <= ThirdQuarter) {
        std::lock_guard lock(m_phaseMutex);
        const DateTime& next = m_phases[1].phases[static_cast<std::size_t>(phaseKind)];
        if (next.isValid() && now > next)
            return true;
    }
    const int riseSetKind = m_nextRiseSetKind;
    if (riseSetKind == Moonrise || riseSetKind == Moonset) {
        std::lock_guard lock(m_riseSetMutex);
        const DateTime next = entryOf(m_riseSet[1], riseSetKind);
        if (next.isValid() && now > next)
            return true;
    }
    return false;
}

void EventCache::logNextEvents() const
{
    // Indexed by event kind, so the order must follow EventKind from NewMoon to Moonset.
    static constexpr std::array<const char*, 6> formats{
        "Next new moon: %s\n",  "Next first quarter moon: %s\n", "Next full moon: %s\n",
        "Next third quarter moon: %s\n", "Next moonrise: %s\n", "Next moonset: %s\n"};
    for (int kind = NewMoon; kind <= Moonset; ++kind) {
        // What is cached, as it is: a missing place shows as no time.
        const std::string text = dateAndTime(cachedEntries(kind).second);
        logMessage(LogCategory::Time, LogLevel::Normal, formats[static_cast<std::size_t>(kind)], text.c_str());
    }
}

// Must be called with m_registryMutex held, since it changes the table and the hint. It hands out
// the lowest free number: with 0, 1 and 2 in use and 1 released, the next call returns 1.
std::uint16_t EventCache::takeIdentifier()
{
    // Every identifier below the hint is taken.
    for (std::size_t i = m_lowestFree; i < m_usedIdentifiers.size(); ++i) {
        if (!m_usedIdentifiers[i]) {
            m_usedIdentifiers[i] = true;
            m_lowestFree = i + 1;
            return static_cast<std::uint16_t>(i);
        }
    }
    m_lowestFree = m_usedIdentifiers.size();
    if (m_usedIdentifiers.size() >= MaxIdentifiers)
        return NoIdentifier;
    const std::size_t first = m_usedIdentifiers.size();
    // The table grows by a block at a time and is cut off at MaxIdentifiers, so the last block may
    // be shorter. Its first slot goes to this caller.
    m_usedIdentifiers.resize(std::min(first + IdentifierBlock, MaxIdentifiers), false);
    m_usedIdentifiers[first] = true;
    m_lowestFree = first + 1;
    return static_cast<std::uint16_t>(first);
}

bool EventCache::forceRecalc(Callback callback, void* context)
{
    std::lock_guard lock(m_registryMutex);
    const std::uint16_t id = takeIdentifier();
    if (id == NoIdentifier)
        return false;
    // The context pointer is kept as given and passed back on the worker thread, so what it points
    // to must live until the callback has run.
    m_requests.emplace(id, Request{std::move(callback), context});
    // The flag changes only under this mutex. If it is set, runJob has yet to make its last check
    // of m_requests and will find the request just added.
    if (m_jobRunning)
        return true; // the running job answers it
    // The previous job has left its loop; its thread is ending or has ended.
    if (m_job.joinable())
        m_job.join();
    // Set before the thread starts; the new job cannot clear it too early, because it needs the
    // mutex held here.
    m_jobRunning = true;
    try {
        m_job = std::thread([this] { runJob(); });
    } catch (...) {
        // The request stays registered for the next job.
        m_jobRunning = false;
        // Without the reset above, every later call would count on a job that does not exist and
        // no refresh would start again.
        throw;
    }
    return true;
}

void EventCache::runJob()
{
    for (;;) {
        refreshPhases();
        refreshRiseSet();
        // Every request registered so far is answered by this refresh,
        // including those that came while it ran.
        std::map<std::uint16_t, Request> answered;
        {
            std::lock_guard lock(m_registryMutex);
            // The swap empties the registry in one step, so requests that arrive from here on wait
            // for the next round.
            answered.swap(m_requests);
        }
        // Called without the registry lock, so a callback may ask again.
        for (auto& [id, request] : answered) {
            if (request.callback)
                request.callback(request.context);
        }
        std::lock_guard lock(m_registryMutex);
        for (const auto& entry : answered) {
            // Identifiers are released only after all callbacks have run, so a request made from
            // inside a callback cannot receive a number still being answered.
            m_usedIdentifiers[entry.first] = false;
            m_lowestFree = std::min<std::size_t>(m_lowestFree, entry.first);
        }
        // The check and the clearing of the flag share one lock. A request added before it is seen
        // here, and one added after it finds the flag down and starts a new job, so none is left
        // waiting.
        if (m_requests.empty()) {
            m_jobRunning = false;
            return;
        }
        // A callback (or another thread) asked again: refresh once more.
    }
}

} // namespace Lunar
