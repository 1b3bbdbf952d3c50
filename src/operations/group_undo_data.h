#pragma once

// What deleting one group takes away, so that restoring it puts back exactly
// that: the group object, its place in every group that listed it, the
// trigger actions that named it and the timeline rows and elements that
// played it. A batch deletion keeps one record per group in ascending id.

#include "archive/object_base.h"
#include "operations/removed_timeline_element.h"
#include "operations/undo_data.h"

#include <cstdint>
#include <map>

namespace TarnelOperations {

class GroupUndoData : public UndoData
{
public:
    std::int32_t groupId = -1;
    // The group as it was before the deletion; null otherwise.
    Archive::PointerBase group;
    // Parent group id to the position of this group's key in its member list
    // (-1 until removed, and when the parent did not list it).
    std::map<std::uint32_t, std::int32_t> parentPositions;
    // Trigger action id to a group id: -1 when prepared; after the deletion
    // the group the action named.
    std::map<std::uint32_t, std::int32_t> triggerActions;
    // The timeline rows and elements that played the group (single-group
    // deletion; a batch keeps one map for all its records).
    RemovedTimelineElements timelines;
};

// The record of one group of a batch deletion.
using GroupRemoval = GroupUndoData;

} // namespace TarnelOperations
