#pragma once

// The scene operations of the scene commands: scenes of each type created
// with their content (a static scene for Static and a space's Off scene, a
// timeline with its cue list for Dynamic and Timeline scenes), copied with
// copies of that content, and deleted with it and with everything that
// recalls them; the static scenes' place in the preset library, fade times,
// and the id-set queries the scene and fixture commands ask. Creating,
// copying and deleting run inside the caller's edit transaction on the
// current project and add the timeline rebuild work to the caller's map; the
// queries read the committed project. Ids that name no object, or an object
// of another class, are skipped.

#include "model/core/space_location.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/scene_removal.h"
#include "pellin_core/id_set.h"

#include <cstdint>

namespace Archive {
class PointerBase;
} // namespace Archive

class TimelineEl;

namespace VeskoOperations {

// Look fade times are in hundredths of a second, element fade times in milliseconds.
inline constexpr std::int32_t DynamicSceneLength = 5000;
inline constexpr std::int32_t TimelineSceneLength = 60000;

// ---- creation; each returns the new scene's id ----

std::uint32_t createStaticKindScene(const SpaceLocation& location, std::int32_t fadeHundredths);
// `preset` is the element the effect preset filled (type and parameters);
// the scene's space becomes its one row.
std::uint32_t createDynamicScene(const SpaceLocation& location, const TimelineEl& preset,
                                 TimelineBuilder::Operations& operations, std::int32_t fadeHundredths);
std::uint32_t createTimelineScene(const SpaceLocation& location);
// The Off scene a space owns: no number, not in the preset library.
std::uint32_t createSpaceScene(std::uint32_t spaceId, std::int32_t fadeHundredths);
// The copy's id; -1 when the scene is absent.
std::int32_t copyScene(std::uint32_t sceneId, const SpaceLocation& location, TimelineBuilder::Operations& operations);

// ---- deletion ----

// Scene deletion lives with the engine-side operations, where a layout's
// deletion takes its spaces' scenes with the same steps.
using TarnelOperations::deleteScene;
using TarnelOperations::deleteScenes;
using TarnelOperations::removeScenesFromEthernetOutputs;

// ---- static scenes ----

// The previous fade time; the look's DALI entries take the new time's code.
// -1 when the static scene is absent.
std::int32_t setStaticSceneFadeTime(std::uint32_t staticSceneId, std::int32_t fadeHundredths);
// The copy's id (numbered anew); -1 when the static scene is absent.
std::int32_t copyStaticScene(std::uint32_t staticSceneId);
// With the timeline elements that play it.
void deleteStaticScene(std::uint32_t staticSceneId, TimelineBuilder::Operations& operations);
// A removed static scene back under the id it carries, its user number taken
// again. Anything else, an id beyond the array or a slot already filled is
// left alone.
void restoreStaticScene(const Archive::PointerBase& removed);
// The scene's entry one above the highest position; an entry it has stays.
void addSceneToPresetLibrary(std::uint32_t sceneId);
// The fixture's elements lose their values and DALI entries in each static
// scene of the set (a fixture instance moved out of their spaces); scenes
// without them are not edited.
void removeFixtureFromStaticScenes(std::uint32_t fixtureId, const Pellin::Bitvector& staticScenes);

// ---- timelines ----

// The copy's id with new frame arrays and its own cue list; -1 when absent.
std::int32_t copyTimeline(std::uint32_t timelineId, TimelineBuilder::Operations& operations);
using TarnelOperations::deleteTimeline;

// ---- fade time of dynamic scenes, in milliseconds ----

std::int32_t getDynamicSceneFadeTime(std::uint32_t timelineId);
// Above 86400000 ms stores 0. The previous fade time of the first element
// (-1 when the timeline has none or is absent).
std::int32_t setDynamicSceneFadeTime(std::uint32_t timelineId, std::int32_t ms,
                                     TimelineBuilder::Operations& operations);

// ---- queries ----

Pellin::Bitvector getStaticScenesOfScenes(const Pellin::Bitvector& scenes);
Pellin::Bitvector getTimelinesOfScenes(const Pellin::Bitvector& scenes);
Pellin::Bitvector getSpacesOfScenes(const Pellin::Bitvector& scenes);
Pellin::Bitvector getSpaceStaticScenes(std::uint32_t spaceId);
Pellin::Bitvector getSpaceAndAncestorStaticScenes(std::uint32_t spaceId);

} // namespace VeskoOperations
