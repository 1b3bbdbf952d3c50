#pragma once

// The geometry of every fixture sampler of the open project, by sampler id,
// as the editing commands compare it: one slot per id the sampler array can
// hold. Emptied and rebuilt from the project when a project is activated.
// Beside it, per sampler, the default geometry fitting the sampler's
// fixtures: built on first use (it walks every fixture of the owner), kept
// until a refresh of that sampler or an edit that makes or removes samplers
// forgets it.

#include "archive/archive_error.h"
#include "commands/sampler_default_geometry.h"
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

    // Empties every slot and every default, then fills the slot of each
    // fixture sampler of the database that has a geometry.
    void rebuild(Archive::DatabaseId databaseId);
    void clear();
    // Empty for a sampler without geometry and for an id beyond the slots.
    const std::optional<FixtureSamplerGeometry>& geometry(Archive::ObjectId samplerId) const;
    std::size_t filledCount() const;

    // Null when none is kept (and for an id beyond the slots).
    const SamplerDefaultGeometry* findDefault(Archive::ObjectId samplerId) const;
    // Keeps the default of a sampler within the slots; an id beyond them is
    // not kept.
    void storeDefault(Archive::ObjectId samplerId, const SamplerDefaultGeometry& geometry);
    void forgetDefault(Archive::ObjectId samplerId);
    void forgetAllDefaults();
    std::size_t defaultCount() const;

private:
    std::vector<std::optional<FixtureSamplerGeometry>> m_slots;
    std::vector<std::optional<SamplerDefaultGeometry>> m_defaults;
};
