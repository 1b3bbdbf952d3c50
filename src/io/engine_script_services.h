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
    std::int64_t playbackGroupIdFromNumber(std::uint32_t number) const override;
    std::int64_t sceneIdFromNumber(std::uint32_t number) const override;
    std::int64_t timelineIdFromNumber(std::uint32_t number) const override;
    std::int64_t groupIdFromNumber(std::uint32_t number) const override;
    std::int64_t fixtureIdFromNumber(std::uint32_t number) const override;

private:
    TriggerManager& m_triggers;
    Clock m_clock;
};
