#pragma once

// The running engine as the controller script interface reaches it: the
// trigger manager's queue and table, the playback engine's controls and
// user-number lookups. A trigger manager hands its own to the script runner
// at project activation; without an attached engine the controls do nothing
// and the lookups find nothing.

#include "script/script_engine_services.h"

#include <functional>

class TriggerManager;

class EngineScriptServices : public ScriptApi::EngineServices
{
public:
    // The clock, when given, stands in for the engine's time: an IO-module
    // state reads the time its runtime was last refreshed with.
    using Clock = std::function<std::int64_t()>;
    explicit EngineScriptServices(TriggerManager& triggers, Clock clock = {})
        : m_triggers(triggers)
        , m_clock(std::move(clock))
    {
    }

    std::int64_t engineTime() const override;
    std::int32_t triggerIdFromNumber(std::uint32_t number) const override;
    void enqueueTrigger(std::int32_t triggerId, const std::vector<ScriptApi::Variant>& variables, bool withVariables,
        bool testConditions, bool propagate) override;
    void pauseAll(std::int64_t time) override;
    void resumeAll(std::int64_t time) override;
    // A number names a playback group by its user number, a text by its name
    // ("!" first: every group but that one); a filter naming no group
    // releases nothing. The controls act as the script caller of the
    // user-action layer.
    void releaseAll(std::int64_t time, std::int32_t fade, bool timelines, bool scenes,
        const ScriptApi::Variant& filter) override;
    void clearOverrides(std::int64_t time, std::int32_t fade) override;
    void setVolume(std::uint8_t volume) override;
    void setOutputEnabled(std::uint16_t protocols, bool enabled) override;
    bool getTextSlot(const QString& name, QString& text, QString& error) override;
    void setTextSlot(const QString& name, const QString& text) override;
    // The playback objects' members (engine_script_services_playback.cpp):
    // actions through the user-action layer as the script caller, reads from
    // the engine under its locks.
    void sceneAction(ObjectAction action, std::uint32_t sceneId, std::int32_t fade, std::int64_t time) override;
    void timelineAction(ObjectAction action, std::uint32_t timelineId, std::int32_t fade, std::int64_t time) override;
    std::uint8_t sceneStatus(std::uint32_t sceneId) const override;
    TimelineStatus timelineStatus(std::uint32_t timelineId) const override;
    void setTimelineRate(std::uint32_t timelineId, std::uint32_t rate, std::int64_t time) override;
    void setTimelinePosition(std::uint32_t timelineId, std::uint32_t fraction, std::int64_t time) override;
    void setTimelinePositionHundredths(std::uint32_t timelineId, std::uint32_t position, std::int64_t time) override;
    void setTimelinePositionToFlag(std::uint32_t timelineId, const QString& flag, std::int64_t time) override;
    void setTimelineDefaultSource(std::uint32_t timelineId) override;
    void setTimelineTimecodeSource(std::uint32_t timelineId, std::uint8_t bus, std::int32_t offset) override;
    void setTimelineAudioSource(std::uint32_t timelineId, std::uint8_t bus, std::uint16_t band, std::uint16_t channel,
        bool peak) override;
    bool playbackGroupFromName(const char* name, std::int32_t& group, bool& notInGroup) override;
    void releaseAllInGroup(std::int64_t time, std::int32_t fade, bool timelines, bool scenes, std::int32_t group,
        bool notInGroup) override;
    void setMasterLevel(std::uint32_t key, std::int32_t level, std::int32_t fade, std::int32_t delay,
        std::int64_t time) override;
    std::int32_t masterLevel(std::uint32_t key) const override;
    void setOverride(std::uint32_t target, std::uint8_t kind, std::uint32_t number,
        const std::int32_t (&components)[5], std::int32_t fade, const QByteArray& path) override;
    void clearOverride(std::uint32_t target, std::uint8_t kind, std::uint32_t number, std::int32_t fade) override;
    void parkChannel(std::uint32_t universeId, std::uint32_t channel, std::uint8_t value) override;
    void unparkChannel(std::uint32_t universeId, std::uint32_t channel) override;
    std::uint8_t channelValue(std::uint32_t universeId, std::uint32_t channel) const override;
    void transition(bool adjustment, std::uint32_t owner, std::uint8_t kind, std::uint32_t objectId,
        std::uint8_t target, std::int32_t value, std::int64_t time) override;
    std::int32_t transitionOffset(bool adjustment, std::uint8_t kind, std::uint32_t objectId,
        std::uint8_t target) const override;
    std::int64_t playbackGroupIdFromNumber(std::uint32_t number) const override;
    std::int64_t sceneIdFromNumber(std::uint32_t number) const override;
    std::int64_t timelineIdFromNumber(std::uint32_t number) const override;
    std::int64_t groupIdFromNumber(std::uint32_t number) const override;
    std::int64_t fixtureIdFromNumber(std::uint32_t number) const override;

private:
    TriggerManager& m_triggers;
    Clock m_clock;
};
