#pragma once

// The engine's run-time record of every space of the project: the fixture
// elements it drives, the scene playing in it and its overrides. Works on the
// engine thread; the playback engine builds it at activation, services its
// playbacks every tick and lets it post its state changes after each pass.
//
// Spaces are indexed by object id (0 to 29, space 0 the root). The element
// set of a space is shared with the playbacks it restricts, so a playback
// never holds a set the engine has already replaced.

#include "archive/change_signals.h"
#include "io/abstract_space_engine.h"
#include "pellin_core/id_set.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

struct GroupFader;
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

    // What the GUI reads of a space.
    struct SpaceSceneState
    {
        std::uint8_t masterPercent = 0; // the combined intensity master, 0..100
        std::int32_t sceneId = -1;      // the scene recorded as running; -1 none
        std::uint8_t overridden = 0;
        std::uint8_t heldByParent = 0;

        bool operator==(const SpaceSceneState&) const = default;
    };

    SpaceEngine(PlaybackEngine& engine, InteractionBindingRuntime& interactions);
    SpaceEngine(const SpaceEngine&) = delete;
    SpaceEngine& operator=(const SpaceEngine&) = delete;

    // Fills the tables from the activated project.
    void rebuild();
    // Empties them (project deactivation).
    void clear();

    // The playback engine's change pass hands over what changed in the
    // project, once per pass in this order: cuelists, timelines, static
    // scenes, frame arrays, scenes, spaces, tag sets, tags; then, when
    // spaces or fixture instances changed, computeElementSets (the space
    // masters are detached around it).
    void cuelistsChanged(const Archive::ArrayChangeSet& changes);
    void timelinesChanged(const Archive::ArrayChangeSet& changes);
    void staticScenesChanged(const Archive::ArrayChangeSet& changes);
    void frameArraysChanged();
    void scenesChanged(const Archive::ArrayChangeSet& changes);
    void spacesChanged(const Archive::ArrayChangeSet& changes);
    void tagSetsChanged(const Archive::ArrayChangeSet& changes);
    void tagsChanged(const Archive::ArrayChangeSet& changes);
    void computeElementSets();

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
    // A space master reaches the space's fixture elements: the callback is
    // called for each (ascending) and the master counts in the space's level.
    // Nothing for a space without a runtime.
    void initialiseGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                              const std::function<void(std::uint32_t)>& perElement);
    // The same walk, taking the master out before the engine deletes it.
    void cleanupGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                           const std::function<void(std::uint32_t)>& perElement);
    // The masters of these spaces moved: their combined levels are recomputed
    // and a changed percentage noted for the GUI.
    void setIntensityMastersChanged(const Pellin::Bitvector& spaces);

    // The simulation reset, before the engine removes its group faders:
    // every space forgets its masters (combined level back to full).
    void clearGroupFaders();
    // The simulation reset, once engine time stands at 0 again: every space
    // is released and rewound, shows its Off scene and a full master.
    void releaseAll();

    // Any thread; an id beyond the table gives scene -1 and zeros.
    SpaceSceneState getSpaceSceneState(std::uint32_t spaceId) const;
    // The product of the space's masters (16.16); full for an id without a space.
    std::uint32_t getMasterLevel(std::uint32_t spaceId) const;

    bool hasSpace(std::uint32_t spaceId) const;
    // The space's Off scene; -1 when it has none or the id is beyond the table.
    std::int32_t getOffSceneId(std::uint32_t spaceId) const;
    // The space groups of the space, ascending; empty beyond the table.
    std::vector<std::int32_t> getChildGroupIds(std::uint32_t spaceId) const;
    // The spaces directly inside the space (30 bits; all clear for an id
    // without space).
    Pellin::Bitvector getChildSpaceIds(std::uint32_t spaceId) const;
    // The scenes of the space in the order of their user numbers.
    std::vector<std::int32_t> getChildSceneIds(std::uint32_t spaceId) const;
    // The scene's place in its space's list; false when no space lists it.
    bool getIndexOfSceneIdInSpace(std::uint32_t sceneId, std::size_t& index) const;
    // -1 when the space or the place does not exist.
    std::int32_t getSceneIdInSpaceAt(std::size_t index, std::uint32_t spaceId) const;
    // The fixture elements the space drives; null for an id without a space.
    std::shared_ptr<const Pellin::Bitvector> getElements(std::uint32_t spaceId) const;

private:
    struct SpaceRuntime
    {
        std::shared_ptr<const Pellin::Bitvector> elements;
        // The masters of the space and of the ancestors that reach it; owned
        // by the engine, which removes them here before it deletes them.
        std::set<const GroupFader*> faders;
        std::uint32_t masterLevel = 0x10000;
    };

    // The spaces, scenes and groups inside each space, from the project.
    void rebuildChildLists();

    PlaybackEngine& m_engine;
    InteractionBindingRuntime& m_interactions;
    std::array<std::unique_ptr<SpaceRuntime>, MaxSpaces> m_runtimesById;
    // The Off scene of each space; -1 while the space has none.
    std::array<std::int32_t, MaxSpaces> m_offSceneIds;
    std::array<std::vector<std::int32_t>, MaxSpaces> m_childGroupIds;
    std::array<std::vector<std::int32_t>, MaxSpaces> m_childSceneIds;
    std::array<Pellin::Bitvector, MaxSpaces> m_childSpaceIds;

    mutable std::mutex m_stateMutex;
    std::array<SpaceSceneState, MaxSpaces> m_states;
};
