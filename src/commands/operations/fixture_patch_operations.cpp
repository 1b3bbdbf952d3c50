/*
 * Translates the tracker's patch entries into the form the patch operations take, and applies or
 * removes them. Patching and unpatching share one conversion, so the same records passed to both
 * name the same entries and one reverses the other. A further function computes the entries for a
 * given fixture and model and changes nothing in the project.
 */
#include "commands/operations/fixture_patch_operations.h"

#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"

namespace VeskoOperations {

namespace {

bool isFixturePatchEntry(const PatchRecordContainer::Entry& entry)
{
    // The signs matter because fixturePatchOf() casts the ids to unsigned: a universe id of -1
    // would become 4294967295.
    return entry.containerId == -1 && entry.elementId >= 0 && entry.universeId >= 0;
}

} // namespace

TarnelOperations::FixturePatch fixturePatchOf(const PatchRecordContainer& records)
{
    TarnelOperations::FixturePatch patch;
    // An upper bound, as skipped entries leave the result shorter than records.
    patch.reserve(records.size());
    for (const PatchRecordContainer::Entry& entry : records) {
        if (!isFixturePatchEntry(entry))
            continue;
        TarnelOperations::FixturePatchEntry out;
        out.fixtureId = static_cast<std::uint32_t>(entry.objectId);
        out.elementId = static_cast<std::uint32_t>(entry.elementId);
        out.universeId = static_cast<std::uint32_t>(entry.universeId);
        out.value = static_cast<std::uint32_t>(entry.patchPoint);
        out.startChannel = entry.address;
        out.channelCount = entry.width;
        patch.push_back(out);
    }
    return patch;
}

void patchEntries(const PatchRecordContainer& records, TimelineBuilder::Operations& operations)
{
    TarnelOperations::applyPatch(fixturePatchOf(records), nullptr, operations);
}

void unpatchEntries(const PatchRecordContainer& records, TimelineBuilder::Operations& operations)
{
    TarnelOperations::removePatch(fixturePatchOf(records), nullptr, operations);
}

void patchEntriesForModel(PatchRecordContainer& out, const PatchRecordContainer& records, const Fixture& fixture,
                          const FixtureModel& model)
{
    // The output is emptied before records is read, so the caller must pass two different
    // containers.
    out.clear();
    for (const PatchRecordContainer::Entry& entry : records) {
        // Only the entry at offset 0 carries the base address, from which the given model's
        // channels are laid out anew.
        if (isFixturePatchEntry(entry) && entry.elementOffset == 0)
            PatchHelpers::addFixtureChannels(out, fixture, model, entry.patchPoint, entry.universeId, entry.address);
    }
}

} // namespace VeskoOperations
