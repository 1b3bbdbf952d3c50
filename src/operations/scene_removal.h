#pragma once

// Removing scenes (array 48) with what the project keeps of them: the
// scheduled events that recall them, their usage records and user numbers,
// and what they play (the static scene of a Static or Off scene, the
// timeline of a Dynamic or Timeline scene, with its cue lists and frame
// arrays), their preset-library entries, the interaction bindings and
// Ethernet output messages that name them. The scene commands and the
// deletion of a layout with its spaces use the same steps. Inside the
// caller's edit transaction.

#include "archive/object_base.h"
#include "model/programming/timeline_build_keys.h"
#include "pellin_core/id_set.h"

#include <cstdint>

namespace TarnelOperations {

// Only the scene object with its events, usage records and user number; what
// it plays stays. The removed scene as it was; null (and nothing changed)
// when there is none.
Archive::PointerBase removeScene(std::uint32_t sceneId);

// In ascending id order, then the scenes leave the interaction bindings and
// the Ethernet output messages.
void deleteScenes(const Pellin::Bitvector& scenes, TimelineBuilder::Operations& operations);
// The scene, the events that recall it and its content.
void deleteScene(std::uint32_t sceneId, TimelineBuilder::Operations& operations);
void removeScenesFromEthernetOutputs(const Pellin::Bitvector& scenes);
// The timeline with its cue list, the controllers' filtered cue lists of it,
// its frame arrays and what the usage tracker records of it.
void deleteTimeline(std::uint32_t timelineId);

} // namespace TarnelOperations
