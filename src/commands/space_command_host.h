#pragma once

// What the space commands reach of the application beyond the shared
// selection: who shows their refusals, the patch cache that tells patched
// fixtures from unpatched ones, the cursor of the space colour cycle, the
// default fade time of new scenes, the active space, the selection
// operations of each kind (with the application's rules for linked and
// conflicting kinds) and the plan's space editor. The services live in
// layers above the commands; the application implements this over them and
// outlives every command. GUI thread.

#include "pellin_core/id_set.h"

#include <cstdint>

class PatchCache;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class SpaceCommandHost
{
public:
    virtual ~SpaceCommandHost() = default;

    virtual TarnelOperations::OperationMessages& messages() = 0;
    virtual const PatchCache& patchCache() const = 0;
    // The position in the space colour cycle, kept for the open project.
    virtual int& spaceColourCursor() = 0;
    // The preference of the fade time of new scenes, in milliseconds.
    virtual std::int32_t defaultFadeTimeMs() const = 0;

    virtual std::uint32_t activeSpace() const = 0;
    virtual void setActiveSpace(std::uint32_t spaceId) = 0;
    // The selection operation of the kind of the array (fixtures, fixture
    // instances, groups, scenes, spaces, stations) with the selection
    // manager's flags; other arrays are ignored.
    virtual void select(std::uint32_t arrayId, const Pellin::Bitvector& ids, int flags) = 0;
    // Batches the selection changes of a command into one announcement.
    virtual void lockSelection() = 0;
    virtual void unlockSelection() = 0;

    // Ends the plan's edit of space outlines when it includes one of the spaces.
    virtual void endEditOfSpaces(const Pellin::Bitvector& spaces) = 0;
};
