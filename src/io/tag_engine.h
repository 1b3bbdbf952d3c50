#pragma once

// Keeps the active tag of every tag set of the project and chooses from the
// active tags what each space plays: in every space the scene whose tags best
// cover the active tags, a scene asked for explicitly while the tags leave
// the choice open, and Off when no scene qualifies. It plays nothing itself:
// it asks the space engine to start scenes and switch spaces off.
//
// Works on the engine thread. The active tags are also read by other threads
// (the GUI, through the playback interface) under the tag mutex, which is
// never held while the space engine, the binding runtime or the logger is
// called; the GUI hears of changes through at most one ActiveTagsChangeEvent
// per engine pass.
//
// Tables are fixed arrays indexed by object id at the archive's capacities
// (800 tags, 40 tag sets, 30 spaces, 500 scenes); an id at or beyond them is
// rejected on every path, never used as an index.
//
// Fades: the interface takes milliseconds, as its callers count; the space
// engine counts hundredths of a second, and so do the tag sets' own fade
// times. 0x7FFFFFFF (the default) passes through unchanged.

#include "archive/change_signals.h"
#include "io/abstract_tag_engine.h"
#include "pellin_core/id_set.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class AbstractSpaceEngine;
class InteractionBindingRuntime;
class InteractionSink;
template <class T>
class CachedValueInteractionSource;

class TagEngine : public AbstractTagEngine
{
public:
    static constexpr std::uint32_t MaxTags = 800;
    static constexpr std::uint32_t MaxTagSets = 40;
    static constexpr std::uint32_t MaxSpaces = 30;
    static constexpr std::uint32_t MaxScenes = 500;
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    static constexpr std::int32_t DefaultFade = 0x7fffffff;

    using EngineTime = std::function<std::int64_t()>;

    // `now` gives the engine time the tag endpoints act at; without one they
    // act at 0.
    TagEngine(AbstractSpaceEngine& spaces, InteractionBindingRuntime& interactions, EngineTime now = {});
    ~TagEngine();
    TagEngine(const TagEngine&) = delete;
    TagEngine& operator=(const TagEngine&) = delete;

    // ---- the tag engine interface ----

    void requestScene(std::uint32_t sceneId, std::int32_t fade, bool force, std::int64_t time) override;
    void releaseScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) override;
    // No lock: engine thread.
    std::uint32_t getTagSetOfTag(std::uint32_t tagId) const override;
    std::uint32_t getActiveTagOfTagSet(std::uint32_t tagSetId) const override;
    // No lock: engine thread.
    bool isTagActive(std::uint32_t tagId) const override;
    // Logs "<tag> activated in <set>" (also for the tag that is active
    // already) and, while enabled, lets the set's spaces choose again. A tag
    // of no loaded set changes nothing and logs nothing.
    void activateTag(std::uint32_t tagId, std::int32_t fade, std::int64_t time) override;

    // ---- life cycle ----

    // Builds the tables from the current project (expects them cleared),
    // registers every loaded set's endpoints and applies default tags.
    void load();
    // Activates the default tag of every set that has no active tag.
    void applyDefaultTags();
    // Unregisters the endpoints and empties the tables; the active tags, the
    // spaces' states and the enabled flag stay.
    void clearTables();
    // Project deactivation: clears the active tags, the spaces' states and
    // the tables.
    void unload();
    // Switches scene support on: calls the callback, forgets the started
    // scenes (requests stay) and lets every space choose.
    void start(const std::function<void()>& callback);
    void stop();
    bool isEnabled() const { return m_enabled; }

    // Lets the space choose its scene from the active tags (fade in
    // hundredths); nothing while disabled.
    void evaluateSpace(std::uint32_t spaceId, std::int32_t fade, std::int64_t time);
    // Every space of the project, in archive order, with fade 0.
    void evaluateAllSpaces(std::int64_t time);

    // A copy taken under the tag mutex; any thread.
    Pellin::Bitvector getActiveTags() const;

    // The change pass hands over the committed changes of each array; the
    // tables are reloaded at the next reloadIfChanged. Deleted scenes and
    // spaces are forgotten by the spaces' states at once, deleted tags are
    // deactivated.
    void onScenesChanged(const Archive::ArrayChangeSet& changes);
    void onSpacesChanged(const Archive::ArrayChangeSet& changes);
    void onTagSetsChanged(const Archive::ArrayChangeSet& changes);
    void onTagsChanged(const Archive::ArrayChangeSet& changes);
    // Once per change pass: after a change the tables follow the project
    // again (the endpoints are registered anew) and every space chooses.
    void reloadIfChanged(std::int64_t time);

    // Once per engine pass, after the commands: posts the change of the
    // active tags since the last event, if any, to the application object.
    void postActiveTagsChange();

    // What the engine last started in the space, and what was asked for.
    std::uint32_t getCurrentScene(std::uint32_t spaceId) const;
    std::uint32_t getRequestedScene(std::uint32_t spaceId) const;
    // The spaces a tag of the set makes choose again, in order.
    std::vector<std::uint32_t> getSpacesOfTagSet(std::uint32_t tagSetId) const;

    // A fade from the interface (milliseconds) in the space engine's unit.
    static std::int32_t toHundredths(std::int32_t milliseconds);

private:
    using Tags = Pellin::Bitvector;
    using TagSource = CachedValueInteractionSource<unsigned int>;

    struct TagSetRecord
    {
        std::uint32_t defaultTag = None;
        std::int32_t fade = 0; // hundredths
        Tags tags = Tags(MaxTags);
        std::vector<std::uint32_t> spaces;
        std::shared_ptr<TagSource> source;
        std::shared_ptr<InteractionSink> sink;
    };
    struct SpaceRecord
    {
        std::uint32_t parent = None;
        std::vector<std::uint32_t> scenes; // tagged scenes, archive order
    };
    struct SceneRecord
    {
        std::uint32_t space = None;
        Tags required = Tags(MaxTags);
        std::vector<Tags> alternatives;
    };
    struct Candidate
    {
        std::uint32_t scene = None;
        std::uint64_t score = 0;
        bool operator==(const Candidate&) const = default;
    };
    struct SpaceState
    {
        std::vector<Candidate> previous;
        std::uint32_t requested = None;
        std::uint32_t current = None;
    };

    std::vector<Candidate> candidatesOf(std::uint32_t spaceId, const Tags& active) const;
    bool matches(const SceneRecord& scene, Tags& remaining) const;
    void resetSpaceState(SpaceState& state);
    void startScene(SpaceState& state, std::uint32_t sceneId, std::int32_t fade, std::int64_t time);
    // Under the tag mutex.
    void takeSnapshot();

    AbstractSpaceEngine& m_spaces;
    InteractionBindingRuntime& m_interactions;
    EngineTime m_now;
    std::array<std::uint32_t, MaxTags> m_tagSetOfTag;
    std::array<TagSetRecord, MaxTagSets> m_tagSets;
    std::vector<Tags> m_exclusions;
    std::array<SpaceRecord, MaxSpaces> m_spaceRecords;
    std::array<SceneRecord, MaxScenes> m_sceneRecords;
    std::array<SpaceState, MaxSpaces> m_spaceStates;
    mutable std::mutex m_tagMutex;
    Tags m_activeTags = Tags(MaxTags);
    std::optional<Tags> m_snapshot;
    bool m_enabled = false;
    bool m_changed = false;
};
