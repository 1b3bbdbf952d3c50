#pragma once

// What the project simulation plays (the intensity masters of spaces and
// groups, the active tags, whether the schedule is suppressed, and in each
// space its scene and the overrides set over it), noted when the scene
// editor interrupts the simulation and given back when the simulation is
// taken up again. The editor's preview of a timeline plays that timeline
// alone and so releases everything the project played; without this, the
// project would come back with every space dark. A scene comes back as of
// the engine time it started at, so a timeline goes on where it would be had
// it never stopped; one that loops and has gone round since comes back in
// the round it is in, at the same place, with that round's first cue at once:
// a later round begins from where the last one left the lights, not from
// dark (a round whose first cue fades from another look than the round ends
// with shows that fade done). The overrides are learnt from the engine's
// news, as the engine reports no values of its own.

#include "pellin_core/id_set.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class PlaybackEngine;
class QEvent;
struct OverrideParams;

class ProjectPlayKeeper
{
public:
    // Space ids the engine reports states of.
    static constexpr std::uint32_t SpaceCount = 30;
    static constexpr std::uint32_t NoScene = 0xFFFFFFFFu;
    // An engine time not known: a scene given back starts now.
    static constexpr std::int64_t Now = -1;

    // The engine calls the keeper makes; empty ones make it keep nothing.
    struct Engine
    {
        // The current scene in the high 32 bits (NoScene for none); flags bit
        // 0 overridden, bit 8 held by an enclosing space.
        std::function<std::uint64_t(std::uint32_t spaceId, std::uint16_t& flags)> spaceSceneState;
        // The engine time the space's scene started as of; Now for none.
        std::function<std::int64_t(std::uint32_t spaceId)> sceneStartTime;
        std::function<std::int64_t()> engineTime;
        // Now: at once, without a fade; else as of that engine time, the
        // scene's own fades standing where that start has brought them.
        std::function<void(std::uint32_t sceneId, std::int64_t asOf)> startScene;
        // A scene's timeline that starts again at its end: the time of its
        // last cue (engine time units), the length of one round; 0 for one
        // that does not loop (or a static scene).
        std::function<std::int64_t(std::uint32_t sceneId)> loopLength;
        // As of that engine time with its first cue at once (its fade done),
        // the later cues' fades standing where that start has brought them.
        std::function<void(std::uint32_t sceneId, std::int64_t asOf)> startRound;
        std::function<void(std::uint32_t target, const OverrideParams& values)> setOverride;
        // A master's target level (16.16); none for a master at full.
        std::function<std::optional<std::int32_t>(std::uint32_t key)> masterLevel;
        // At once, without a fade.
        std::function<void(std::uint32_t key, std::int32_t level)> setMasterLevel;
        std::function<Pellin::Bitvector()> activeTags;
        std::function<void(std::uint32_t tagId)> activateTag;
        std::function<bool()> scheduleSuppressed;
        std::function<void(bool suppressed)> setScheduleSuppressed;
        std::function<void()> waitForCommands;

        static Engine of(PlaybackEngine& engine);
    };
    // An override's five components as the engine reports them: intensity,
    // red, green, blue, colour temperature (16.16, -1 left alone).
    using Components = std::array<std::int32_t, 5>;
    struct Space
    {
        std::uint32_t sceneId = NoScene;
        // A timeline scene's start (engine time); Now for a static one.
        std::int64_t startedAt = Now;
        std::map<std::uint32_t, Components> overrides;
    };
    // What plays over the spaces' scenes and decides them.
    struct Project
    {
        // Master key to target level, masters not at full only.
        std::map<std::uint32_t, std::int32_t> masters;
        Pellin::Bitvector tags;
        bool scheduleSuppressed = false;

        bool holdsAnything() const;
    };

    explicit ProjectPlayKeeper(Engine engine);

    // The engine's news of overrides set and of space states (an override
    // let go); other events are ignored.
    void takePlaybackEvent(const QEvent& event);
    // Notes what each space plays now.
    void keep();
    // A preview has released everything the engine played since the keep.
    void noteReleased() { m_released = true; }
    bool released() const { return m_released; }
    // After a release, starts again what was kept: the masters, the tags and
    // the schedule's suppression, then each space's scene (a static one at
    // once without a fade, a timeline as of when it started), then its
    // overrides without a fade; without a release the engine still plays
    // them and nothing is sent. Nothing is kept afterwards.
    void giveBack();
    void dropKept();
    // Nothing kept and no override known (the project closed).
    void forget();
    bool holdsAnything() const;
    const std::map<std::uint32_t, Space>& kept() const { return m_kept; }

private:
    // The space an override's target acts on; NoScene when none.
    static std::uint32_t spaceOf(std::uint32_t target);
    // The masters there may be: each space's and each group's.
    static std::vector<std::uint32_t> masterKeys();
    void forgetOverridesOf(std::uint32_t spaceId);
    void keepProject();
    void giveBackProject(const Project& project);
    void giveBackScenes(const std::map<std::uint32_t, Space>& kept);
    void giveBackOverrides(const std::map<std::uint32_t, Space>& kept);

    Engine m_engine;
    // The latest components reported for each override target.
    std::map<std::uint32_t, Components> m_overrides;
    std::map<std::uint32_t, Space> m_kept;
    Project m_project;
    bool m_released = false;
};
