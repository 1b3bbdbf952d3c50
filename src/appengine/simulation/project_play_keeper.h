#pragma once

// What the project simulation plays in each space (the space's scene and
// the overrides set over it), noted when the scene editor interrupts the
// simulation and given back when the simulation is taken up again. The
// editor's preview of a timeline plays that timeline alone and so releases
// everything the project played; without this, the project would come back
// with every space dark. The overrides are learnt from the engine's news,
// as the engine reports no values of its own.

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

class PlaybackEngine;
class QEvent;
struct OverrideParams;

class ProjectPlayKeeper
{
public:
    // Space ids the engine reports states of.
    static constexpr std::uint32_t SpaceCount = 30;
    static constexpr std::uint32_t NoScene = 0xFFFFFFFFu;

    // The engine calls the keeper makes; empty ones make it keep nothing.
    struct Engine
    {
        // The current scene in the high 32 bits (NoScene for none); flags bit
        // 0 overridden, bit 8 held by an enclosing space.
        std::function<std::uint64_t(std::uint32_t spaceId, std::uint16_t& flags)> spaceSceneState;
        std::function<void(std::uint32_t sceneId)> startScene;
        std::function<void(std::uint32_t target, const OverrideParams& values)> setOverride;
        std::function<void()> waitForCommands;

        static Engine of(PlaybackEngine& engine);
    };
    // An override's five components as the engine reports them: intensity,
    // red, green, blue, colour temperature (16.16, -1 left alone).
    using Components = std::array<std::int32_t, 5>;
    struct Space
    {
        std::uint32_t sceneId = NoScene;
        std::map<std::uint32_t, Components> overrides;
    };

    explicit ProjectPlayKeeper(Engine engine);

    // The engine's news of overrides set and of space states (an override
    // let go); other events are ignored.
    void takePlaybackEvent(const QEvent& event);
    // Notes what each space plays now.
    void keep();
    // A preview has released everything the engine played since the keep.
    void noteReleased() { m_released = true; }
    // After a release, starts again without a fade what each kept space
    // played: its scene, then its overrides; without one the engine still
    // plays them and nothing is sent. Nothing is kept afterwards.
    void giveBack();
    void dropKept();
    // Nothing kept and no override known (the project closed).
    void forget();
    bool holdsAnything() const { return !m_kept.empty(); }
    const std::map<std::uint32_t, Space>& kept() const { return m_kept; }

private:
    // The space an override's target acts on; NoScene when none.
    static std::uint32_t spaceOf(std::uint32_t target);
    void forgetOverridesOf(std::uint32_t spaceId);

    Engine m_engine;
    // The latest components reported for each override target.
    std::map<std::uint32_t, Components> m_overrides;
    std::map<std::uint32_t, Space> m_kept;
    bool m_released = false;
};
