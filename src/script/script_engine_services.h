#pragma once

// What the controller script interface asks of the running engine: the
// trigger queue, the playback controls and the user-number lookups. The
// script library sits below the playback engine, so the engine side
// implements this and hands it to each script state's context; a state
// without one answers as if nothing were running (lookups find nothing,
// controls do nothing).

#include <QString>

#include <cstdint>
#include <vector>

namespace ScriptApi {

class Variant;

class EngineServices
{
public:
    virtual ~EngineServices() = default;

    // The engine time now, in the engine's units; stands in for the event's
    // time stamp where a script runs outside a trigger.
    virtual std::int64_t engineTime() const = 0;

    // -1 when no trigger has the user number.
    virtual std::int32_t triggerIdFromNumber(std::uint32_t number) const = 0;
    // Queues a directed event for the trigger; with captured values when
    // withVariables is set (even an empty list).
    virtual void enqueueTrigger(std::int32_t triggerId, const std::vector<Variant>& variables, bool withVariables,
        bool testConditions, bool propagate) = 0;

    virtual void pauseAll(std::int64_t time) = 0;
    virtual void resumeAll(std::int64_t time) = 0;
    // fade in hundredths, 2147483647 the default time; filter a playback-group
    // number or name ("!" first: all but that group), None for everything.
    virtual void releaseAll(std::int64_t time, std::int32_t fade, bool timelines, bool scenes,
        const Variant& filter) = 0;
    virtual void clearOverrides(std::int64_t time, std::int32_t fade) = 0;
    virtual void setVolume(std::uint8_t volume) = 0;
    virtual void setOutputEnabled(std::uint16_t protocols, bool enabled) = 0;
    // False with the layer's error text when the slot cannot be read.
    virtual bool getTextSlot(const QString& name, QString& text, QString& error) = 0;
    virtual void setTextSlot(const QString& name, const QString& text) = 0;

    // Object ids of user numbers; -1 when none.
    virtual std::int64_t playbackGroupIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t sceneIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t timelineIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t groupIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t fixtureIdFromNumber(std::uint32_t number) const = 0;
};

} // namespace ScriptApi
