#pragma once

// Keeps the active tag of every tag set of the project and chooses from the
// active tags what each space plays. Works on the engine thread; the active
// tags are also read by other threads (the GUI, through the playback
// interface) under the tag mutex, and the GUI hears of changes through at
// most one ActiveTagsChangeEvent per engine pass.
//
// Tables are indexed by object id at the archive's capacities: 800 tags,
// 40 tag sets.

#include "archive/change_signals.h"
#include "pellin_core/id_set.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class AbstractSpaceEngine;
class InteractionBindingRuntime;

class TagEngine
{
public:
    static constexpr std::uint32_t MaxTags = 800;
    static constexpr std::uint32_t MaxTagSets = 40;
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    static constexpr std::int32_t DefaultFade = 0x7fffffff;

    TagEngine(AbstractSpaceEngine& spaces, InteractionBindingRuntime& interactions);
    TagEngine(const TagEngine&) = delete;
    TagEngine& operator=(const TagEngine&) = delete;

    // Builds the tables from the current project; expects them cleared.
    void load();
    // Activates the default tag of every set that has no active tag.
    void applyDefaultTags();
    void clearTables();
    // Clears the active tags and the tables (project deactivation).
    void unload();
    // Switches scene support on; calls the callback once, during the call.
    void start(const std::function<void()>& callback);
    void stop();
    bool isEnabled() const { return m_enabled; }

    // Makes the tag the active one of its set; a fade of DefaultFade asks
    // for the set's own. A tag of no loaded set changes nothing.
    void activateTag(std::uint32_t tagId, std::int32_t fade, std::int64_t time);

    std::uint32_t getTagSetOfTag(std::uint32_t tagId) const;
    std::uint32_t getActiveTagOfTagSet(std::uint32_t tagSetId) const;
    // A copy taken under the tag mutex; any thread.
    Pellin::Bitvector getActiveTags() const;

    // The project's scenes, spaces, tag sets or tags changed (the change
    // pass hands over each array's changes): the tables are reloaded at the
    // next reloadIfChanged.
    void onScenesChanged(const Archive::ArrayChangeSet& changes);
    void onSpacesChanged(const Archive::ArrayChangeSet& changes);
    void onTagSetsChanged(const Archive::ArrayChangeSet& changes);
    void onTagsChanged(const Archive::ArrayChangeSet& changes);
    // Once per change pass: the tables follow the project again; active tags
    // of sets that no longer have one get their set's default.
    void reloadIfChanged(std::int64_t time);

    // Once per engine pass, after the commands: posts the change of the
    // active tags since the last event, if any, to the application object.
    void postActiveTagsChange();

private:
    struct TagSetRecord
    {
        std::uint32_t defaultTag = None;
        std::uint32_t fade = 0; // hundredths of a second
        Pellin::Bitvector tags = Pellin::Bitvector(MaxTags);
        bool loaded = false;
    };

    // Under the tag mutex.
    void takeSnapshot();

    AbstractSpaceEngine& m_spaces;
    InteractionBindingRuntime& m_interactions;
    std::array<std::uint32_t, MaxTags> m_tagSetOfTag;
    std::array<TagSetRecord, MaxTagSets> m_tagSets;
    mutable std::mutex m_tagMutex;
    Pellin::Bitvector m_activeTags = Pellin::Bitvector(MaxTags);
    std::optional<Pellin::Bitvector> m_snapshot;
    bool m_enabled = false;
    bool m_changed = false;
};
