#pragma once

// Patch changes: putting a fixture's channels onto output universes and
// taking them off. The universes take or drop the entries, the controllers
// driving them recompute their patch usage, and every timeline row whose
// output depends on the fixture is rendered again. Universes of address kind
// 16 keep a level per slot (512): removing a patch can hand their old values
// out and set the freed slots to 255; applying the patch with those values
// puts them back. Inside the caller's edit transaction.

#include "model/programming/timeline_build_keys.h"
#include "operations/row_keys.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

namespace TarnelOperations {

// One entry of a fixture's patch.
struct FixturePatchEntry
{
    std::uint32_t fixtureId = 0xFFFFFFFFu;
    std::uint32_t elementId = 0xFFFFFFFFu;
    std::uint32_t universeId = 0xFFFFFFFFu;
    // Passed on to the universe as it is.
    std::uint32_t value = 256;
    std::uint16_t startChannel = 0;
    std::uint16_t channelCount = 0;
};
using FixturePatch = std::vector<FixturePatchEntry>;
// One vector per entry that met a universe keeping levels, in patch order.
using SavedPatchLevels = std::vector<std::vector<std::uint8_t>>;

// What a patch change touches: the universes and the row keys (seeded with
// the two every patch change affects).
class PatchChangeTracker
{
public:
    PatchChangeTracker();

    void addEntry(const FixturePatchEntry& entry);
    // The rebuild work of every key; each touched universe's controller gets
    // its patch usage marked dirty; DALI universes add their interfaces' work.
    void finish(TimelineBuilder::Operations& operations) const;

    const Pellin::Bitvector& universes() const { return m_universes; }
    const RowKeySet& keys() const { return m_keys; }

private:
    Pellin::Bitvector m_universes;
    RowKeySet m_keys;
};

// Nothing at all for an empty patch. `levels` (may be null) is consumed from
// the front by the entries meeting universes that keep levels.
void applyPatch(const FixturePatch& patch, const SavedPatchLevels* levels, TimelineBuilder::Operations& operations);
// `levels` (may be null) is emptied and filled with the old slot values.
void removePatch(const FixturePatch& patch, SavedPatchLevels* levels, TimelineBuilder::Operations& operations);

} // namespace TarnelOperations
