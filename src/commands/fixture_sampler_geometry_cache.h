#pragma once

// The geometry of every fixture sampler of the open project, by sampler id,
// as the editing commands compare it: one slot per id the sampler array can
// hold. Emptied and rebuilt from the project when a project is activated.

#include "archive/archive_error.h"
#include "model/programming/fixture_sampler_geometry.h"

#include <cstddef>
#include <optional>
#include <vector>

class FixtureSamplerGeometryCache
{
public:
    // The capacity of the fixture sampler array (object array 49).
    static constexpr std::size_t SlotCount = 1830;

    FixtureSamplerGeometryCache();

    // Empties every slot, then fills the slot of each fixture sampler of the
    // database that has a geometry.
    void rebuild(Archive::DatabaseId databaseId);
    void clear();
    // Empty for a sampler without geometry and for an id beyond the slots.
    const std::optional<FixtureSamplerGeometry>& geometry(Archive::ObjectId samplerId) const;
    std::size_t filledCount() const;

private:
    std::vector<std::optional<FixtureSamplerGeometry>> m_slots;
};
