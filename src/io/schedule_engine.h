#pragma once

// Runs the project's schedule over the day: as the schedule time advances,
// scheduled events and default tags activate tags and scenes through the tag
// engine. The engine reads no clock: the schedule time arrives as a command
// (a date and a time of day, UTC), so a simulated day can be stepped through.
// Works on the engine thread and takes no lock; the GUI learns of
// suppression changes through ScheduleSuppressedChangeEvent.

#include "archive/change_signals.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>

class AstronomicalEventCalculator;
class InteractionBindingRuntime;
class SuppressScheduleSink;
class SuppressScheduleSource;
class TagEngine;

class ScheduleEngine
{
public:
    // `now` gives the engine time at which its Suppress Schedule sink acts.
    ScheduleEngine(TagEngine& tags, AstronomicalEventCalculator& calculator, InteractionBindingRuntime& interactions,
                   std::function<std::int64_t()> now = {});
    ~ScheduleEngine();
    ScheduleEngine(const ScheduleEngine&) = delete;
    ScheduleEngine& operator=(const ScheduleEngine&) = delete;

    // Registers the Suppress Schedule endpoints with the binding runtime.
    void activate();
    // The project is unloaded (the endpoints are unregistered): nothing is scheduled and nothing suppressed.
    void deactivate();
    // The simulation reset: the schedule time and what was computed from it
    // are forgotten; the next update starts the day afresh.
    void reset();

    // Runs the schedule up to that UTC date-time; stamp is the engine time
    // at which fades begin.
    void update(const QDate& date, const QTime& time, std::int64_t stamp);
    // The local date-time of the computer when scene support starts; the
    // schedule follows the commanded time only, so this does nothing.
    void setLocalDateTime(const QDate& date, const QTime& time);

    // Suppresses or resumes the schedule; a change is posted to the
    // application object.
    void setSuppressed(bool suppressed, std::int64_t stamp);
    bool isSuppressed() const { return m_suppressed; }

    // The change pass hands over what changed in the project. Nothing is
    // scheduled from the project's events yet, so nothing needs recomputing.
    void processSceneChanges(const Archive::ArrayChangeSet& changes);
    void processSpaceChanges(const Archive::ArrayChangeSet& changes);
    void processTagSetChanges(const Archive::ArrayChangeSet& changes);
    // The scheduling events changed; 0.
    int processScheduleChanges(std::int64_t stamp);
    // The location or time zone changed (the calculator has them already).
    void processProjectPropertiesChanges(std::int64_t stamp);

    // Invalid before the first update and after a reset.
    const QDateTime& getLastTime() const { return m_lastTime; }

private:
    TagEngine& m_tags;
    AstronomicalEventCalculator& m_calculator;
    InteractionBindingRuntime& m_interactions;
    QDateTime m_lastTime;
    bool m_suppressed = false;
    std::function<std::int64_t()> m_now;
    std::shared_ptr<SuppressScheduleSource> m_suppressSource;
    std::shared_ptr<SuppressScheduleSink> m_suppressSink;
};
