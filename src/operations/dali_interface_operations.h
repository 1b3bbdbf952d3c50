#pragma once

// DALI interfaces (array 12) with their DALI universes (array 30, kind 512,
// the interface id as the address number), and the DALI scenes (array 13)
// numbered 0 to 15 in the project's DALI scene directory. Creating an
// interface numbers it, counts a use of the DALI feature, gives it a universe
// on no controller and opens its tab; deleting it takes all of that back and
// keeps what restoring needs. Everything runs inside the caller's open edit
// transaction on the current project; an archive error passes to the caller,
// which rolls the transaction back. An interface without a universe is
// deleted or assigned without touching any universe.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/object_base.h"
#include "operations/dali_interface_undo_data.h"

#include <cstdint>

namespace TarnelOperations {

class OperationMessages;

// The capacity guards of interfaces and scenes, with the capacity message.
bool checkDaliInterfaceCapacity(OperationMessages& messages, std::uint64_t count);
bool checkDaliSceneCapacity(OperationMessages& messages, std::uint64_t count);

// The new interface's id.
std::uint32_t createDaliInterface();
// `undo.interfaceId` names the interface; the rest is filled in. A missing
// interface changes nothing.
void deleteDaliInterface(DaliInterfaceUndoData& undo);
// Puts back what deleteDaliInterface took, the tab at its former position.
void restoreDaliInterface(const DaliInterfaceUndoData& undo);

// Gives the interface's universe to the controller (-1: to none), off any
// pass-through bus; nothing when the interface has no universe.
void assignDaliInterfaceToController(std::uint32_t interfaceId, std::uint32_t controllerId);
// The interfaces whose universes the controller outputs.
UsageTracker::IdSet getDaliInterfacesOfController(std::uint32_t controllerId);

// Adds, for every interface of the set (ascending), the timeline elements
// whose rows play the interface or one of its DALI scenes: timeline id to
// element indexes, merged into the caller's map.
void collectDaliTimelineUses(const UsageTracker::IdSet& interfaces, UsageTracker::TimelineElements& uses);
void collectDaliTimelineUses(std::uint32_t interfaceId, UsageTracker::TimelineElements& uses);
UsageTracker::TimelineElements getDaliTimelineUses(std::uint32_t interfaceId);

// A DALI scene under the number (0 to 15); its id, or -1 when the number is
// out of range or taken.
std::uint32_t createDaliScene(std::uint32_t number);
// Removes the scene numbered so and returns it (null when there is none);
// restoring puts it back under its id and number.
Archive::PointerBase removeDaliScene(std::uint32_t number);
void restoreDaliScene(const Archive::PointerBase& scene, std::uint32_t number);

} // namespace TarnelOperations
