#pragma once

// Turns things that happen (the simulation starts afresh, timelines and
// scenes start and end, IO modules fire, scripts ask) into runs of the
// project's triggers. Events are queued from any thread and handled on the
// engine thread, once per tick, in the order they came, within a budget
// that keeps a chain of triggers enqueueing each other from holding a tick.
//
// The program has one (TriggerManager::get); the engine is given it, and a
// test gives its engine one of its own.

#include "model/core/trigger_event.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Dali {
class Command;
} // namespace Dali

class TriggerManager
{
public:
    using EventPtr = std::unique_ptr<TriggerEvent>;
    // Reads the engine time at a post ("now").
    using Clock = std::function<std::int64_t()>;

    TriggerManager();
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    static TriggerManager& get();

    // The engine that stamps the events; an engine sets it for its life.
    void setClock(Clock clock);

    // A fresh start of the project simulation: a startup event at now.
    void postStartup();
    // Appends the event; takes ownership.
    void enqueueEvent(EventPtr event);

    // What the playbacks report; an age is engine time before now. The
    // loop byte (payload[0]) marks a start or release of a loop pass.
    void postTimelineStarted(std::int32_t timelineId, std::int64_t age, bool loop);
    // Handled at once (not queued), at now minus the age.
    void handleTimelineEnded(std::int32_t timelineId, std::int64_t age);
    // The flag index in payload[0], at the given time.
    void postFlag(std::int32_t timelineId, std::uint32_t flagIndex, std::int64_t time);
    void postTimelineReleased(std::int32_t timelineId, std::int64_t age, bool loop);
    void postSceneStarted(std::int32_t sceneId, std::int64_t age);
    void postSceneReleased(std::int32_t sceneId, std::int64_t age);

    // Once per engine tick, on the engine thread: handles the events queued
    // at its start and those they cause, up to that count plus 20.
    void processEvents(bool startup);

    // Sends the command to its DALI interface (as live output) when live
    // output is on and the interface's live mask has the command's short
    // address; otherwise nothing. Engine thread.
    void sendDaliCommand(const Dali::Command& command);

    // Drops every queued event (project deactivation).
    void deactivate();

    std::size_t getQueuedCount() const;
    // Copies of the queued events, front first.
    std::vector<TriggerEvent> getQueuedEvents() const;
    // Events handled since construction.
    std::uint64_t getHandledCount() const { return m_handled.load(); }

private:
    EventPtr makeEvent(std::int32_t type) const;
    void handleEvent(TriggerEvent& event, bool startup);

    Clock m_clock;
    mutable std::mutex m_queueMutex;
    std::deque<EventPtr> m_queue;
    std::atomic<std::uint64_t> m_handled{0};
};
