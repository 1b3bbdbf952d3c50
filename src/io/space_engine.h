#pragma once

// The engine's run-time record of every space of the project: the fixture
// elements it drives, the scene playing in it, the Off cascade to the spaces
// that depend on it, its intensity master and its overrides. Works on the
// engine thread; the playback engine builds it at activation, hands it the
// project's changes, services its playbacks every tick and lets it post its
// state changes after each pass of commands.
//
// Spaces are indexed by object id (0 to 29, space 0 the root) and form a tree
// through the parent id of each space. A Dependent space's elements join its
// parent's sets (a scene in the parent drives them, its Off scene switches
// them off); an Independent space keeps its elements; an Independent Except
// Off space passes on only what the Off scene switches off. The element set
// of a space is shared with the playbacks it restricts and recomputed in
// place, so running playbacks follow a recomputation without being touched.
//
// Every walk over the tree or over the dependants is bounded by the table of
// 30 spaces, so a project whose parents form a cycle cannot hang the engine.

#include "archive/change_signals.h"
#include "io/abstract_space_engine.h"
#include "pellin_core/id_set.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

struct GroupFader;
struct OverrideParams;
class InteractionBindingRuntime;
class PlaybackBase;
class PlaybackEngine;
class Scene;
class Space;
class SpaceInteractionEndpoints;

namespace PlaybackAPI {
struct OverrideValues;
} // namespace PlaybackAPI

class SpaceEngine : public AbstractSpaceEngine
{
public:
    static constexpr std::uint32_t MaxSpaces = 30;
    static constexpr std::uint32_t MaxElements = 2000;
    static constexpr std::int32_t DefaultFade = 0x7fffffff;

    // Scene state codes of the state changes.
    enum SceneStateCode : std::uint8_t {
        Released = 0,
        Active = 1,
        Overridden = 2,
        HeldByParent = 3,
    };

    // What the GUI reads of a space.
    struct SpaceSceneState
    {
        std::uint8_t masterPercent = 0; // the combined intensity master, 0..100
        std::int32_t sceneId = -1;      // the scene recorded as running; -1 none
        std::uint8_t overridden = 0;
        std::uint8_t heldByParent = 0;

        bool operator==(const SpaceSceneState&) const = default;
    };

    // The level bytes (0..254) of a DALI element by function (0 intensity,
    // 1 cyan, 2 magenta, 3 yellow, 4 colour temperature) and its fade code.
    struct DaliValue
    {
        std::map<std::uint32_t, std::uint8_t> levels;
        std::uint8_t fadeCode = 0;

        bool operator==(const DaliValue&) const = default;
    };
    using DaliValueMap = std::map<std::uint32_t, DaliValue>;

    // The run-time record of one space.
    struct SpaceRuntime
    {
        std::int32_t dependsOn = -1;       // the parent of a Dependent space
        Pellin::Bitvector children;        // every space whose parent this is
        Pellin::Bitvector dependants;      // the Dependent children
        Pellin::Bitvector heldBy;          // ancestors whose scene or override holds it
        // Shared with the space's playbacks as their element mask.
        std::shared_ptr<Pellin::Bitvector> elements;
        // The mask of the space's timelines: the elements and the DALI
        // elements, whose timeline elements are look elements like any other.
        std::shared_ptr<Pellin::Bitvector> timelineElements;
        Pellin::Bitvector intensityElements;
        Pellin::Bitvector colourElements;
        Pellin::Bitvector colourTemperatureElements;
        Pellin::Bitvector offElements;
        Pellin::Bitvector daliElements;
        Pellin::Bitvector offDaliElements;
        std::unique_ptr<PlaybackBase> current;
        std::unique_ptr<PlaybackBase> previous;
        // The masters of the space and of the ancestors that reach it; owned
        // by the playback engine, which removes them here before deleting them.
        std::set<const GroupFader*> faders;
        std::uint32_t masterLevel = 0x10000;
        std::uint8_t ticked = 1; // the playbacks were serviced since the last start
        // The space's Active Scene and Intensity Master endpoints, registered
        // with the binding runtime while the runtime lives.
        std::unique_ptr<SpaceInteractionEndpoints> endpoints;

        SpaceRuntime();
        ~SpaceRuntime();
    };

    SpaceEngine(PlaybackEngine& engine, InteractionBindingRuntime& interactions);
    ~SpaceEngine() override;
    SpaceEngine(const SpaceEngine&) = delete;
    SpaceEngine& operator=(const SpaceEngine&) = delete;

    // ---- project life cycle (the playback engine's calls, in this order
    // over a project: activate; reset and afterReset around each simulation
    // reset; unload) ----

    // Fills the tables from the activated project.
    void activate();
    // Empties them (project deactivation, after the engine thread stopped).
    void unload();
    // The simulation reset's first step, before the engine removes its
    // masters: every space forgets them (combined level back to full).
    void reset();
    // The reset's last step for the spaces, once engine time stands at 0
    // again: every space is released and rewound, shows its Off scene and a
    // full master.
    void afterReset();
    // Recomputes the element sets and dependants of every space.
    void computeElementSets();

    // The playback engine's change pass hands over what changed in the
    // project, once per pass in this order: cuelists, timelines, static
    // scenes, frame arrays, scenes, spaces, tag sets, tags; then, when
    // spaces or fixture instances changed, computeElementSets (the space
    // masters are detached around it).
    void staticScenesChanged(const Archive::ArrayChangeSet& changes);
    void timelinesChanged(const Archive::ArrayChangeSet& changes);
    void cuelistsChanged(const Archive::ArrayChangeSet& changes);
    void frameArraysChanged();
    void scenesChanged(const Archive::ArrayChangeSet& changes);
    void spacesChanged(const Archive::ArrayChangeSet& changes);
    void tagSetsChanged(const Archive::ArrayChangeSet& changes);
    void tagsChanged(const Archive::ArrayChangeSet& changes);

    // ---- scenes ----

    // Starts the scene in its space with the fade (0x7fffffff: the content's
    // own) at the time. Nothing for a scene that is gone or whose space has
    // no runtime.
    void startScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) override;
    // Releases whatever runs in the scene's space and records the space's
    // Off scene; the scene only selects the space.
    void setSpaceOff(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) override;
    // The same, naming the space itself (the function interface's call).
    void switchSpaceOff(std::uint32_t spaceId, std::int32_t fade, std::int64_t time);
    // The playback's element mask becomes the space's element set, or none
    // when the id names no space of the project.
    void setLiveLookSpace(std::uint32_t spaceId, PlaybackBase& playback);

    // ---- overrides ----

    // The key carries a group target in bit 31, the component kind in bits
    // 29-30 (0 all, 1 intensity-only, 2 colour, 3 colour-temperature
    // elements) and the space or group id in bits 0-28.
    void setOverride(std::uint32_t key, const OverrideParams& values);
    void setOverride(std::uint32_t key, const PlaybackAPI::OverrideValues& values);
    void clearOverride(std::uint32_t spaceId, std::int32_t fade);

    // ---- the engine's calls ----

    // Every tick: updates the playbacks of the spaces.
    void servicePlaybacks();
    // After each pass of commands: the pending state and override changes
    // go to the GUI thread, state first.
    void postPendingEvents();

    // ---- intensity masters ----

    // A space master reaches the space's fixture elements (and so those of
    // the spaces whose elements reach it): the callback is called for each,
    // ascending, and the master counts in the level of the space and of its
    // dependants. Nothing for a space without a runtime.
    void initialiseGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                              const std::function<void(std::uint32_t)>& perElement);
    // The same walk, taking the master out before the engine deletes it.
    void cleanupGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                           const std::function<void(std::uint32_t)>& perElement);
    // The masters of these spaces moved: their combined levels (and their
    // dependants') are recomputed and a changed percentage noted for the GUI.
    void setIntensityMastersChanged(const Pellin::Bitvector& spaces);

    // ---- DALI values ----

    // Level 0 without values; otherwise each component that is not -1.
    static DaliValue makeDaliValue(std::int32_t fade, const OverrideParams* values);
    static DaliValueMap makeDaliValueMap(const Pellin::Bitvector& elements, std::int32_t fade,
                                         const OverrideParams* values);
    // The listed elements that are in the set.
    static DaliValueMap makeGroupDaliValueMap(const std::vector<std::uint32_t>& elements, const Pellin::Bitvector& set,
                                              std::int32_t fade, const OverrideParams& values);

    // ---- queries ----

    // Any thread; an id beyond the table gives scene -1 and zeros.
    SpaceSceneState getSpaceSceneState(std::uint32_t spaceId) const;
    // Any thread: the engine time the space's current scene was started as
    // of (its timeline's position counts from it); -1 for none.
    std::int64_t getSceneStartTime(std::uint32_t spaceId) const;
    // The product of the space's masters (16.16); full for an id without a space.
    std::uint32_t getMasterLevel(std::uint32_t spaceId) const;
    bool hasSpace(std::uint32_t spaceId) const;
    // Engine thread: the runtime of the space, null when it has none.
    const SpaceRuntime* getRuntime(std::uint32_t spaceId) const;

    // The lookups below take the state lock: other threads read them while
    // the engine thread applies changes.

    // The space's Off scene; -1 when it has none or the id is beyond the table.
    std::int32_t getOffSceneId(std::uint32_t spaceId) const;
    // The space groups of the space, in archive order; empty beyond the table.
    std::vector<std::int32_t> getChildGroupIds(std::uint32_t spaceId) const;
    // The spaces whose parent is the space (30 bits; all clear for an id
    // without a runtime).
    Pellin::Bitvector getChildSpaceIds(std::uint32_t spaceId) const;
    // The scenes of the space in the order they were registered.
    std::vector<std::int32_t> getChildSceneIds(std::uint32_t spaceId) const;
    // The scenes of the space in the order of their user numbers; empty
    // beyond the table.
    std::vector<std::int32_t> getSceneIdsInNumberOrder(std::uint32_t spaceId) const;
    // The scene's place in its space's list ordered by user number; false
    // (index 0) when no list holds it.
    bool getIndexOfSceneIdInSpace(std::uint32_t sceneId, std::size_t& index) const;
    // -1 when the space or the place does not exist.
    std::int32_t getSceneIdInSpaceAt(std::size_t index, std::uint32_t spaceId) const;
    // The fixture elements the space drives; null for an id without a space.
    std::shared_ptr<const Pellin::Bitvector> getElements(std::uint32_t spaceId) const;
    // User numbers to ids; -1 for a number nobody has.
    std::int64_t getSpaceIdFromNumber(std::uint32_t number) const;
    std::int64_t getSceneIdFromNumber(std::uint32_t number) const;
    std::int64_t getTagSetIdFromNumber(std::uint32_t number) const;
    // The tag of that number in the tag set; -1 when none.
    std::int64_t findTagId(std::uint32_t tagSetId, std::uint32_t tagNumber) const;

private:
    struct TagSetEntry
    {
        std::int32_t tagSetId = -1;
        std::map<std::uint32_t, std::uint32_t> tagsByNumber;
    };
    using OverrideComponents = PlaybackAPI::SpaceOverrideChangeEvent::Components;

    SpaceRuntime* runtimeOf(std::uint32_t spaceId) const;
    SpaceRuntime& createRuntime(std::uint32_t spaceId);
    void destroyRuntime(std::uint32_t spaceId);
    // Releases the playback and deletes it.
    static void dropPlayback(std::unique_ptr<PlaybackBase>& playback);

    // Calls visit(d) for every dependant of the set and their dependants,
    // depth first, each space once and never `root` itself.
    void forEachDependant(std::uint32_t root, const Pellin::Bitvector& dependants,
                          const std::function<void(std::uint32_t)>& visit) const;

    void retireCurrentPlayback(SpaceRuntime& runtime);
    // Releases the playback a start retired, with the start's fade.
    void releasePrevious(SpaceRuntime& runtime, std::int32_t fade, std::int64_t time);
    void releaseSpacePlaybacks(SpaceRuntime& runtime, std::int32_t fade, std::int64_t time);
    void releaseDaliElementsExcept(SpaceRuntime& runtime, std::int32_t fade,
                                   const std::set<std::uint32_t>& keep);
    void releaseDaliElementsForCue(SpaceRuntime& runtime, std::uint32_t cuelistId, std::int32_t fade);
    void applyDaliValues(PlaybackBase& playback, const DaliValueMap& values) const;
    void offSpace(std::uint32_t spaceId, SpaceRuntime& runtime, std::int32_t fade, std::int64_t time);

    // Called with the state lock held.
    void noteSceneState(std::uint32_t spaceId, std::int32_t sceneId, std::uint8_t code);
    void setSceneState(std::uint32_t spaceId, std::int32_t sceneId);
    // The space's overrides (its own and its space groups') not yet told
    // to the GUI, forgotten once the space lets go of them; under the
    // state mutex.
    void dropPendingOverrides(std::uint32_t spaceId);
    void holdDependants(std::uint32_t spaceId, const Pellin::Bitvector& dependants);
    void clearOverrideOfDependants(std::uint32_t spaceId, const Pellin::Bitvector& dependants);
    void recomputeMaster(std::uint32_t spaceId);

    // Called with the state lock held: other threads read the tables.
    void registerSpace(std::uint32_t spaceId, const Space& space);
    void registerScene(std::uint32_t sceneId, const Scene& scene);
    void addToSceneList(std::uint32_t sceneId, const Scene& scene);
    void removeFromSceneList(std::uint32_t sceneId, std::uint32_t spaceId);
    void sortSceneLists();
    // The space groups of every space, from the project.
    void collectSpaceGroups();
    void enterTagSet(std::uint32_t tagSetId, std::uint32_t number, const std::vector<std::uint32_t>& tagIds);

    PlaybackEngine& m_engine;
    InteractionBindingRuntime& m_interactions;

    std::array<SpaceSceneState, MaxSpaces> m_states;
    // Under the state mutex, apart from the states: a restart of the same
    // scene is no change of state.
    std::array<std::int64_t, MaxSpaces> m_sceneStartTimes;
    std::array<std::vector<std::int32_t>, MaxSpaces> m_childGroupIds;
    std::array<std::vector<std::int32_t>, MaxSpaces> m_childSceneIds;
    std::array<std::int32_t, MaxSpaces> m_offSceneIds;
    std::map<std::uint32_t, std::uint32_t> m_spaceIdsByNumber;
    std::map<std::uint32_t, std::uint32_t> m_sceneIdsByNumber;
    // Per space, (user number, scene id) sorted by number.
    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>> m_sceneListsBySpace;
    std::map<std::uint32_t, TagSetEntry> m_tagIdsByNumber;

    // Guards the states, the pending changes and the lookup tables that
    // other threads read.
    mutable std::mutex m_stateMutex;
    std::set<std::uint32_t> m_changedSpaces;
    std::vector<PlaybackAPI::SceneStateChange> m_stateChanges;
    PlaybackAPI::SpaceOverrideChangeEvent::Overrides m_pendingOverrides;

    std::array<SpaceRuntime*, MaxSpaces> m_runtimesById{};
    std::vector<std::unique_ptr<SpaceRuntime>> m_runtimes; // creation order
    std::map<std::uint32_t, std::uint32_t> m_spaceByStaticScene;
    std::map<std::uint32_t, std::uint32_t> m_spaceByCuelist;
};
