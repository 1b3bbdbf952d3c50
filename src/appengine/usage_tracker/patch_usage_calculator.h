#pragma once

// Counts how many output channels a controller drives: everything patched to
// its universes, the pixels of its pixel matrix or pixture container where its
// model has them, and what a pending edit is about to add. Each patched object
// counts once however many entries name it.

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_record.h"

#include <cstdint>
#include <functional>
#include <vector>

class FixtureModel;

class PatchUsageCalculator
{
public:
    // Optional predicates; an entry or universe they refuse adds nothing.
    struct Filter
    {
        std::function<bool(std::uint32_t universe)> universe;
        std::function<bool(const PatchRecordContainer::Entry&)> entry;
    };

    // Reads the controller as the calling thread sees it and counts its present patch.
    PatchUsageCalculator(std::uint32_t controller, const Filter* filter, const PatchCache& cache);

    std::uint32_t controllerId() const { return m_controllerId; }
    std::uint32_t channelCount() const { return m_channelCount; }

    void addUniverse(std::uint32_t universe);
    // Counts a fixture entry's element once.
    void addPatchEntry(const PatchRecordContainer::Entry& entry);
    void addChannels(std::uint32_t objectIndex, std::uint32_t channels);
    // The fixture's elements not yet counted, for the patch point.
    void addFixture(std::uint32_t fixture, std::uint64_t patchPoint);
    // The candidate entries on this controller's universes: fixture entries
    // once per element, video records every time.
    void addPatchRecords(const PatchRecordContainer& records);
    // `copies` new fixtures of the model, every patch point.
    void addFixtureModelCopies(const FixtureModel& model, std::uint32_t copies);

private:
    void countEntry(const PatchRecordContainer::Entry& entry);
    void mark(std::uint32_t objectIndex);
    bool isCounted(std::uint32_t objectIndex) const;

    std::uint32_t m_controllerId;
    const Filter* m_filter;
    const PatchCache& m_cache;
    UsageRecords::IdSet m_universes;
    UsageRecords::IdBits m_countedObjects;
    std::uint32_t m_channelCount = 0;
};
