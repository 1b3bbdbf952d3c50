#pragma once

// The engine's run-time record of every space of the project: the fixture
// elements it drives, the scene playing in it and its overrides. Works on the
// engine thread; the playback engine builds it at activation, services its
// playbacks every tick and lets it post its state changes after each pass.
//
// Spaces are indexed by object id (0 to 29, space 0 the root). The element
// set of a space is shared with the playbacks it restricts, so a playback
// never holds a set the engine has already replaced.

#include "io/abstract_space_engine.h"
#include "pellin_core/id_set.h"

#include <array>
#include <cstdint>
#include <memory>

class InteractionBindingRuntime;
class PlaybackBase;
class PlaybackEngine;

namespace PlaybackAPI {
struct OverrideValues;
} // namespace PlaybackAPI

class SpaceEngine : public AbstractSpaceEngine
{
public:
    static constexpr std::uint32_t MaxSpaces = 30;

    SpaceEngine(PlaybackEngine& engine, InteractionBindingRuntime& interactions);
    SpaceEngine(const SpaceEngine&) = delete;
    SpaceEngine& operator=(const SpaceEngine&) = delete;

    // Fills the tables from the activated project.
    void rebuild();
    // Empties them (project deactivation).
    void clear();

    // Starts the scene in its space with the fade (0x7fffffff: the scene's
    // own) at the time.
    void startScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) override;
    // Releases the playbacks of the scene's space and records its Off scene.
    void setSpaceOff(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) override;
    // The target id carries its kind in the top three bits.
    void setOverride(std::uint32_t targetId, const PlaybackAPI::OverrideValues& values);
    void clearOverride(std::uint32_t spaceId, std::int32_t fade);
    // The playback's element mask becomes the space's element set, or none
    // when the id names no space of the project.
    void setLiveLookSpace(std::uint32_t spaceId, PlaybackBase& playback);

    // Every tick: updates the playbacks of the spaces.
    void servicePlaybacks();
    // After each pass of commands: the pending state and override changes
    // go to the GUI thread.
    void postPendingEvents();
    // The simulation reset: every space playback is released.
    void releaseAll();

    bool hasSpace(std::uint32_t spaceId) const;
    // The fixture elements the space drives; null for an id without a space.
    std::shared_ptr<const Pellin::Bitvector> getElements(std::uint32_t spaceId) const;

private:
    struct SpaceRuntime
    {
        std::shared_ptr<const Pellin::Bitvector> elements;
    };

    PlaybackEngine& m_engine;
    InteractionBindingRuntime& m_interactions;
    std::array<std::unique_ptr<SpaceRuntime>, MaxSpaces> m_runtimesById;
};
