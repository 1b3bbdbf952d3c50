#pragma once

// What the controller script interface asks of the running engine: the
// trigger queue, the playback controls and the user-number lookups. The
// script library sits below the playback engine, so the engine side
// implements this and hands it to each script state's context; a state
// without one answers as if nothing were running (lookups find nothing,
// controls do nothing).

#include <QByteArray>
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

    // ---- the playback objects' members (scenes, timelines, masters,
    // overrides, universes). Times are engine times, fades and delays
    // hundredths (2147483647 the object's default), levels, rates and
    // positions 16.16. Without an engine they do nothing and report nothing
    // playing. ----

    // Playback bits: 0 active, 1 halted, 2 running, 3 onstage, 4 released.
    struct TimelineStatus
    {
        std::uint8_t bits = 0;
        std::int32_t positionMs = 0;
        std::uint8_t sourceBus = 0;
        // Hundredths of a second.
        std::int32_t timeOffset = 0;
        std::uint16_t audioBand = 0;
        std::uint16_t audioChannel = 0;
        bool audioPeak = false;
    };
    enum class ObjectAction { Start, Release, Toggle, Pause, Resume };
    virtual void sceneAction(ObjectAction, std::uint32_t /*sceneId*/, std::int32_t /*fade*/, std::int64_t /*time*/) {}
    virtual void timelineAction(ObjectAction, std::uint32_t /*timelineId*/, std::int32_t /*fade*/,
        std::int64_t /*time*/)
    {
    }
    virtual std::uint8_t sceneStatus(std::uint32_t /*sceneId*/) const { return 0; }
    virtual TimelineStatus timelineStatus(std::uint32_t /*timelineId*/) const { return {}; }
    virtual void setTimelineRate(std::uint32_t /*timelineId*/, std::uint32_t /*rate*/, std::int64_t /*time*/) {}
    // A fraction of the length.
    virtual void setTimelinePosition(std::uint32_t /*timelineId*/, std::uint32_t /*fraction*/, std::int64_t /*time*/)
    {
    }
    virtual void setTimelinePositionHundredths(std::uint32_t /*timelineId*/, std::uint32_t /*position*/,
        std::int64_t /*time*/)
    {
    }
    virtual void setTimelinePositionToFlag(std::uint32_t /*timelineId*/, const QString& /*flag*/,
        std::int64_t /*time*/)
    {
    }
    virtual void setTimelineDefaultSource(std::uint32_t /*timelineId*/) {}
    // offset in hundredths.
    virtual void setTimelineTimecodeSource(std::uint32_t /*timelineId*/, std::uint8_t /*bus*/,
        std::int32_t /*offset*/)
    {
    }
    virtual void setTimelineAudioSource(std::uint32_t /*timelineId*/, std::uint8_t /*bus*/, std::uint16_t /*band*/,
        std::uint16_t /*channel*/, bool /*peak*/)
    {
    }
    // The playback group of a name ("!" first: everything outside it); false
    // (and the layer's line) when no group has the name. Null or empty: no group.
    virtual bool playbackGroupFromName(const char* /*name*/, std::int32_t& group, bool& notInGroup)
    {
        group = -1;
        notInGroup = false;
        return false;
    }
    // Group -1: every one of the kinds.
    virtual void releaseAllInGroup(std::int64_t /*time*/, std::int32_t /*fade*/, bool /*timelines*/,
        bool /*scenes*/, std::int32_t /*group*/, bool /*notInGroup*/)
    {
    }
    // A master key's level; whole percent, 100 when none is set.
    virtual void setMasterLevel(std::uint32_t /*key*/, std::int32_t /*level*/, std::int32_t /*fade*/,
        std::int32_t /*delay*/, std::int64_t /*time*/)
    {
    }
    virtual std::int32_t masterLevel(std::uint32_t /*key*/) const { return 100; }
    // Components intensity, red, green, blue, temperature; -2147483648
    // leaves one unchanged. kind: 0 fixture, 1 group. path may be empty.
    virtual void setOverride(std::uint32_t /*target*/, std::uint8_t /*kind*/, std::uint32_t /*number*/,
        const std::int32_t (&/*components*/)[5], std::int32_t /*fade*/, const QByteArray& /*path*/)
    {
    }
    virtual void clearOverride(std::uint32_t /*target*/, std::uint8_t /*kind*/, std::uint32_t /*number*/,
        std::int32_t /*fade*/)
    {
    }
    // Channels count from 0.
    virtual void parkChannel(std::uint32_t /*universeId*/, std::uint32_t /*channel*/, std::uint8_t /*value*/) {}
    virtual void unparkChannel(std::uint32_t /*universeId*/, std::uint32_t /*channel*/) {}
    // The channel's output byte as the engine holds it now; 0 when the
    // universe or the channel is missing.
    virtual std::uint8_t channelValue(std::uint32_t /*universeId*/, std::uint32_t /*channel*/) const { return 0; }
    // Content-target (adjustment false) and adjustment transitions of kind 1
    // rotation, 2 x position, 3 y position: value 16.16; owner the
    // composition's or adjustment's controller field, target the content
    // target index (0 for an adjustment).
    virtual void transition(bool /*adjustment*/, std::uint32_t /*owner*/, std::uint8_t /*kind*/,
        std::uint32_t /*objectId*/, std::uint8_t /*target*/, std::int32_t /*value*/, std::int64_t /*time*/)
    {
    }
    virtual std::int32_t transitionOffset(bool /*adjustment*/, std::uint8_t /*kind*/, std::uint32_t /*objectId*/,
        std::uint8_t /*target*/) const
    {
        return 0;
    }

    // Object ids of user numbers; -1 when none.
    virtual std::int64_t playbackGroupIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t sceneIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t timelineIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t groupIdFromNumber(std::uint32_t number) const = 0;
    virtual std::int64_t fixtureIdFromNumber(std::uint32_t number) const = 0;
};

} // namespace ScriptApi
