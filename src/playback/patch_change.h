#pragma once

// One universe's patch change as the engine's change pass applies it: the
// universe before and after (either may be absent), and the patch entries
// that left and that came. Built and consumed within one pass, while the
// change set that holds the two universes is alive.

#include "model/output/patch_record.h"

class Universe;

#include <vector>

struct PatchChange
{
    // Removed entries are unlinked from the old universe, added ones linked
    // to the new; a universe moved to another controller has its channels
    // there already, so its removals use the new universe.
    const Universe* oldUniverse = nullptr;
    const Universe* newUniverse = nullptr;
    std::vector<PatchRecord> removed;
    std::vector<PatchRecord> added;
    bool removeFromNew = false;
};
