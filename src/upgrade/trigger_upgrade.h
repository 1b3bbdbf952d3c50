#pragma once

// Conversions of trigger actions and of the editor's feature switches in
// older projects: release modes whose meaning changed, release groups that
// are gone, and the features a converted project needs.

#include "archive/object_base.h"
#include "upgrade/upgrade_versions.h"

#include <cstdint>
#include <map>

class LegacyStreamedData;

namespace LegacyUpgrade {

// Findings of the earlier conversions that switch features on: the custom
// DALI commands of old triggers, and content targets of the later kinds.
struct FeatureFlags
{
    bool customDaliCommands = false;
    bool additionalTargets = false;
};

// The release mode of a start-timeline (0) or start-scene (41) action as the
// current version reads it. Every version: a mode without a release target
// (bits 0-1 clear) gets the target of its kind; the retired group-mode
// combinations become "same group".
std::uint8_t convertedReleaseMode(std::int32_t actionType, std::uint8_t mode);

// Every version: start-timeline and start-scene actions get the converted
// release mode, and a release group that names no playback group becomes -1.
// DALI command actions: up to 155 a sensor operation raises flag A; a timing
// command without a fade before 265 gets fade code 0; up to 708 a relative
// command other than the fading ones keeps no fade code. Up to 199 intensity,
// colour and content actions aimed at content targets 3 to 8 raise flag B.
// Touch-panel actions of versions below 623 (and 650-659, 680-686) whose
// device is not a touch panel lose their device variable. Only actions that
// change are edited.
void fixupTriggerActions(ArchiveVersion version, Archive::DatabaseId databaseId, FeatureFlags& flags);

// Up to 81: every video controller (model type 4) gets a composition with
// a target of kind 0 the size of the layout it shows, at most 1920 x 1080
// (1920 x 1080 without a layout); timeline elements played on such a
// controller play on its composition.
void addVideoControllerCompositions(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 199: whether a timeline element plays on content target 3 to 8 of
// a composition (flag B).
bool timelinesNeedContentFeature(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 199: whether a composition has a target of kind 2, 3, 4, 5 or 7
// (flag B).
bool compositionsNeedContentFeature(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 58: page actions take the number of the page their old reference
// names; up to 83: composition actions take the number and the controller of
// the composition they named. References to objects that are gone are
// skipped and the action keeps its value.
void resolveActionReferences(ArchiveVersion version, Archive::DatabaseId databaseId,
                             const LegacyStreamedData& legacy);

// Up to 532: the trigger id of every trigger number (the first trigger met
// keeps a number two triggers share). Up to 155 a DALI sensor input trigger
// raises flag A. Up to 153 also every trigger drops condition and action ids
// that are gone and claims those that name another trigger.
std::map<std::uint16_t, Archive::ObjectId> fixupTriggers(ArchiveVersion version, Archive::DatabaseId databaseId,
                                                         FeatureFlags& flags);

// Up to 532: an enqueue action whose old trigger number names a trigger
// enqueues that trigger by id.
void resolveEnqueuedTriggers(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                             const std::map<std::uint16_t, Archive::ObjectId>& triggersByNumber);

// Features 34 (flag A) and 35 (flag B) enabled; up to 189 feature 32 set to
// automatic when disabled; up to 258, 373, 520 and 604 features 37 (automatic),
// 43, 46 and 49 (enabled). Features the project does not hold stay absent;
// the feature object is edited only when it changes.
void fixupGuiFeatures(ArchiveVersion version, Archive::DatabaseId databaseId, const FeatureFlags& flags);

} // namespace LegacyUpgrade
