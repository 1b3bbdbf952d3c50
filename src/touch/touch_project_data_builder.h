#pragma once

// Builds the record a touch station runs from out of the current project:
// the spaces at and below the station's root space (with the root's parent
// listing only the root), their scenes and groups, the enabled tag sets, the
// schedule events, the station's settings and pages, the project's date
// conventions and the welcome-page images (each file read up to
// MaxImageBytes).

#include "pellin_core/id_set.h"
#include "touch/touch_ids.h"

#include <cstdint>
#include <memory>

class Space;
class TouchStation;

namespace Touch {

struct ProjectData;

// The largest welcome-page image file read into the record.
constexpr std::int64_t MaxImageBytes = 32LL * 1024 * 1024;

// An empty record (root space 0) when the id names no touch station.
std::unique_ptr<ProjectData> buildTouchProjectData(std::uint32_t stationId);

// The schedule events of the project alone, as the record lists them: what a
// panel reads again when the schedule is edited.
void collectScheduleEvents(ProjectData& data);

// One bit per space at or below the station's root space; every space's
// bit when the root is none.
Pellin::Bitvector stationSpaceSet(const TouchStation& station);

// Whether the space lies in the subtree of the root: the root is none, is
// the space, or is one of its ancestors (the walk is bounded, so a stored
// cycle of parents ends).
bool isInStationSubtree(const ::Space& space, SpaceId rootSpaceId);

} // namespace Touch
