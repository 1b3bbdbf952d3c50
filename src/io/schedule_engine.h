#pragma once

// Runs the project's schedule over the day: as the schedule time advances,
// scheduled events and default tags activate tags and scenes through the tag
// engine. The engine reads no clock: the schedule time arrives as a command
// (a date and a time of day, UTC), so a simulated day can be stepped through.
//
// The occurrences of one UTC day (with what reaches into it from before)
// become start and end transitions, sorted once per day or per change; an
// update only walks the cursor over those that fell due. Each tag set and
// each space keeps the scheduled requests active at the moment; the newest
// decides, and when a tag set's requests run out its default tag comes back,
// when a space's run out the schedule withdraws its scene. Slots are fixed
// tables indexed by id; every id is checked against them first.
//
// Works on the engine thread and takes no lock; the GUI learns of
// suppression changes through ScheduleSuppressedChangeEvent.

#include "archive/change_signals.h"
#include "io/schedule_suppression.h"

#include <QDateTime>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Scheduling {
struct EventInstance;
}
class AbstractTagEngine;
class AstronomicalEventCalculator;
class InteractionBindingRuntime;
class SchedulePlaybackModel;
class SuppressScheduleSink;
class SuppressScheduleSource;

class ScheduleEngine final : public ScheduleSuppression
{
public:
    static constexpr std::size_t TagSetSlots = 40;
    static constexpr std::size_t SpaceSlots = 30;
    static constexpr std::int32_t TagKind = 47;
    static constexpr std::int32_t SceneKind = 48;
    static constexpr std::int32_t DefaultFade = 0x7FFFFFFF;

    // One start or end of an occurrence inside the window.
    struct Transition
    {
        QDateTime time;
        std::int32_t occurrence = -1;
        std::int32_t group = -1; // tag set or space
        std::int32_t kind = 0;
        std::int32_t target = -1;
        bool start = false;

        // By time; tags before scenes; by target; ends before starts.
        bool operator<(const Transition& other) const;
    };
    // A scheduled request active in a slot.
    struct Request
    {
        std::int32_t occurrence = -1;
        std::int32_t target = -1;
        bool applied = false;
    };
    struct TagSetSlot
    {
        std::int32_t defaultTag = -1;
        std::int32_t current = -1;
        std::vector<Request> requests;
    };
    struct SpaceSlot
    {
        std::int32_t current = -1;
        std::vector<Request> requests;
    };

    // `now` gives the engine time at which its Suppress Schedule sink acts.
    ScheduleEngine(AbstractTagEngine& tags, AstronomicalEventCalculator& calculator,
                   InteractionBindingRuntime& interactions, std::function<std::int64_t()> now = {});
    ~ScheduleEngine();
    ScheduleEngine(const ScheduleEngine&) = delete;
    ScheduleEngine& operator=(const ScheduleEngine&) = delete;

    // The project is active: default tags from its tag sets, and the
    // Suppress Schedule endpoints registered with the binding runtime.
    void activate();
    // The project is unloaded (the endpoints are unregistered): nothing is
    // scheduled and nothing suppressed.
    void deactivate();
    // The simulation reset: the schedule time and what was computed from it
    // are forgotten; the next update starts the day afresh.
    void reset();

    // Runs the schedule up to that UTC date-time; stamp is the engine time
    // at which fades begin. When the site's clock goes back an hour at the
    // end of daylight saving, the repeated hour has run already: nothing in
    // it runs again, and the schedule goes on once the clock passes where it
    // was. Any other step back replays the day up to the new time.
    void update(const QDate& date, const QTime& time, std::int64_t stamp);
    // The local date-time of the computer when scene support starts; the
    // schedule follows the commanded time only, so this does nothing.
    void setLocalDateTime(const QDate& date, const QTime& time);

    // Suppresses or resumes the schedule; a change is posted to the
    // application object. Nothing is withdrawn while suppressed; resuming
    // catches up to the last schedule time.
    void setSuppressed(bool suppressed, std::int64_t stamp) override;
    bool isSuppressed() const override { return m_suppressed; }

    // The change pass hands over what changed in the project.
    void processSceneChanges(const Archive::ArrayChangeSet& changes);
    void processSpaceChanges(const Archive::ArrayChangeSet& changes);
    void processTagSetChanges(const Archive::ArrayChangeSet& changes);
    // The scheduling events changed: the day is worked out again and applied
    // at the last schedule time. Returns 0.
    int processScheduleChanges(std::int64_t stamp);
    // The location or time zone changed (the calculator has them already).
    void processProjectPropertiesChanges(std::int64_t stamp);

    // Invalid before the first update and after a reset.
    const QDateTime& getLastTime() const { return m_lastTime; }
    const QDateTime& getWindowStart() const { return m_windowStart; }
    const QDateTime& getWindowEnd() const { return m_windowEnd; }
    const SchedulePlaybackModel& getModel() const { return *m_model; }
    const std::vector<Transition>& getTransitions() const { return m_transitions; }
    const TagSetSlot& getTagSetSlot(std::size_t id) const { return m_tagSets.at(id); }
    const SpaceSlot& getSpaceSlot(std::size_t id) const { return m_spaces.at(id); }

private:
    void recalculate(const QDateTime& time);
    void addTransitions(const Scheduling::EventInstance& occurrence);
    void clearRequests();
    // Processes the transitions due by `time` and acts on the slots.
    void catchUp(const QDateTime& time, std::int64_t stamp);
    void processTransition(const Transition& transition);
    void applyTagRequests(std::int64_t stamp);
    void applySceneRequests(std::int64_t stamp);
    // Forgets the window so that the next update works the day out again.
    void invalidateWindow();
    void recalculateAfterChange(const char* trace, std::int64_t stamp);

    // The site's clock showing its repeated hour again (daylight saving
    // ended between the two readings), not someone setting it back.
    bool isRepeatedHourAgain(const QDateTime& before, const QDateTime& now) const;

    AbstractTagEngine& m_tags;
    AstronomicalEventCalculator& m_calculator;
    InteractionBindingRuntime& m_interactions;
    std::function<std::int64_t()> m_now;
    QDateTime m_windowStart;
    QDateTime m_windowEnd;
    QDateTime m_lastTime;
    std::unique_ptr<SchedulePlaybackModel> m_model;
    std::vector<Transition> m_transitions;
    std::size_t m_cursor = 0;
    std::array<TagSetSlot, TagSetSlots> m_tagSets;
    std::array<SpaceSlot, SpaceSlots> m_spaces;
    bool m_suppressed = false;
    std::shared_ptr<SuppressScheduleSource> m_suppressSource;
    std::shared_ptr<SuppressScheduleSink> m_suppressSink;
};
