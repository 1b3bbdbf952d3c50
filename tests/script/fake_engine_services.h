#pragma once

// The engine as the script interface sees it, recording what scripts ask of
// it: triggers by number, the queue of directed events, playback controls.

#include "model/core/script_variant.h"
#include "script/script_engine_services.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FakeEngineServices : public ScriptApi::EngineServices
{
public:
    struct Queued {
        std::int32_t triggerId;
        std::vector<ScriptApi::Variant> variables;
        bool withVariables;
        bool testConditions;
        bool propagate;
    };
    struct Release {
        std::int64_t time;
        std::int32_t fade;
        bool timelines;
        bool scenes;
        ScriptApi::Variant filter;
    };

    std::int64_t engineTime() const override { return now; }
    std::int32_t triggerIdFromNumber(std::uint32_t number) const override
    {
        const auto it = triggers.find(number);
        return it == triggers.end() ? -1 : it->second;
    }
    void enqueueTrigger(std::int32_t triggerId, const std::vector<ScriptApi::Variant>& variables, bool withVariables,
        bool testConditions, bool propagate) override
    {
        queued.push_back({triggerId, variables, withVariables, testConditions, propagate});
    }
    void pauseAll(std::int64_t time) override { calls.push_back("pause " + std::to_string(time)); }
    void resumeAll(std::int64_t time) override { calls.push_back("resume " + std::to_string(time)); }
    void releaseAll(std::int64_t time, std::int32_t fade, bool timelines, bool scenes,
        const ScriptApi::Variant& filter) override
    {
        releases.push_back({time, fade, timelines, scenes, filter});
    }
    void clearOverrides(std::int64_t time, std::int32_t fade) override
    {
        calls.push_back("clear " + std::to_string(time) + " " + std::to_string(fade));
    }
    void setVolume(std::uint8_t value) override { volumes.push_back(value); }
    void setOutputEnabled(std::uint16_t protocols, bool enabled) override
    {
        calls.push_back((enabled ? "enable " : "disable ") + std::to_string(protocols));
    }
    bool getTextSlot(const QString& name, QString& text, QString& error) override
    {
        const auto it = textSlots.find(name);
        if (it == textSlots.end()) {
            error = QStringLiteral("No such text slot %s");
            return false;
        }
        text = it->second;
        return true;
    }
    void setTextSlot(const QString& name, const QString& text) override { textSlots[name] = text; }
    std::int64_t playbackGroupIdFromNumber(std::uint32_t number) const override
    {
        const auto it = playbackGroups.find(number);
        return it == playbackGroups.end() ? -1 : it->second;
    }

    std::int64_t sceneIdFromNumber(std::uint32_t number) const override { return find(scenes, number); }
    std::int64_t timelineIdFromNumber(std::uint32_t number) const override { return find(timelines, number); }
    std::int64_t groupIdFromNumber(std::uint32_t number) const override { return find(groups, number); }
    std::int64_t fixtureIdFromNumber(std::uint32_t number) const override { return find(fixtures, number); }
    static std::int64_t find(const std::map<std::uint32_t, std::int64_t>& ids, std::uint32_t number)
    {
        const auto it = ids.find(number);
        return it == ids.end() ? -1 : it->second;
    }

    std::int64_t now = 5000;
    std::map<std::uint32_t, std::int64_t> scenes;
    std::map<std::uint32_t, std::int64_t> timelines;
    std::map<std::uint32_t, std::int64_t> groups;
    std::map<std::uint32_t, std::int64_t> fixtures;
    std::map<std::uint32_t, std::int32_t> triggers;
    std::map<std::uint32_t, std::int64_t> playbackGroups;
    std::map<QString, QString> textSlots;
    std::vector<Queued> queued;
    std::vector<Release> releases;
    std::vector<int> volumes;
    std::vector<std::string> calls;
};
