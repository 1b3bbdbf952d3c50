/*
 * Puts patch entries on universes or takes them off, and collects the rebuild work that follows.
 * Both directions pass each entry to a PatchChangeTracker and finish it once after the loop, so a
 * universe met by several entries has its controller marked once. Saved levels are matched by
 * order alone: removePatch appends a vector for each entry on a universe that keeps levels, and
 * applyPatch takes them from the front, so both need the same patch in the same order.
 */
#include "operations/patch_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/output/universe.h"
#include "operations/dali_interface_rebuild.h"
#include "operations/project_ids.h"

namespace TarnelOperations {

namespace {

constexpr std::uint8_t FreedLevel = 255;

// Adding and removing build the record from the same fields, so a removal describes exactly what
// the addition put in.
PatchRecord universeRecord(const FixturePatchEntry& entry)
{
    PatchRecord record;
    record.objectId = entry.elementId;
    record.value = entry.value;
    record.startChannel = entry.startChannel;
    record.channelCount = entry.channelCount;
    return record;
}

bool keepsLevels(const Universe& universe)
{
    return universe.getProtocol() == OutputProtocol::Sacn;
}

} // namespace

PatchChangeTracker::PatchChangeTracker()
    : m_universes(arrayBits(ProjectArrays::Universe))
{
    addPatchRowKeys(m_keys);
}

void PatchChangeTracker::addEntry(const FixturePatchEntry& entry)
{
    // The default universe id, all ones, lies outside the set, so such an entry still adds its row
    // keys below but marks no universe.
    if (entry.universeId < m_universes.size())
        m_universes.set(entry.universeId);
    calculateUsedRowKeys(entry.fixtureId, -1, m_keys);
    calculateUsedRowKeys(entry.fixtureId, static_cast<std::int32_t>(entry.elementId), m_keys);
}

void PatchChangeTracker::finish(TimelineBuilder::Operations& operations) const
{
    for (const FixOrGroupKey& key : m_keys)
        addRowKeyOperations(key, operations, true);
    Pellin::Bitvector interfaces = arrayBits(ProjectArrays::DaliInterface);
    for (auto id = m_universes.find_first(); id != Pellin::Bitvector::npos; id = m_universes.find_next(id)) {
        const auto universe = Archive::findCommittedObject<Universe>(static_cast<Archive::ObjectId>(id));
        if (!universe)
            continue;
        UsageTracker::markControllerPatchDirty(universe->getControllerId());
        const std::uint32_t number = universe->getAddress().getNumber();
        // A DALI universe's address number serves as its interface id: number 3 sets bit 3.
        // Numbers beyond the array's capacity are left out.
        if (universe->getProtocol() == OutputProtocol::Dali && number < interfaces.size())
            interfaces.set(number);
    }
    addDaliInterfaceOperations(interfaces, operations);
}

void applyPatch(const FixturePatch& patch, const SavedPatchLevels* levels, TimelineBuilder::Operations& operations)
{
    if (patch.empty())
        return;
    PatchChangeTracker tracker;
    std::size_t nextLevels = 0;
    for (const FixturePatchEntry& entry : patch) {
        const auto universe = Archive::editObject<Universe>(static_cast<Archive::ObjectId>(entry.universeId));
        if (universe) {
            universe->addPatchRecord(universeRecord(entry));
            if (levels && nextLevels < levels->size() && keepsLevels(*universe)) {
                // The index moves on only for universes that keep levels. With entries on sACN,
                // DALI and sACN, the first takes vector 0, the second none and the third vector 1.
                const std::vector<std::uint8_t>& saved = (*levels)[nextLevels++];
                for (std::size_t i = 0; i < entry.channelCount && i < saved.size(); ++i) {
                    const std::size_t slot = entry.startChannel + i;
                    if (slot < Universe::ChannelPriorityCount)
                        universe->setChannelPriority(slot, saved[i]);
                }
            }
        }
        // Stands outside the universe test, so that rows depending on the fixture are rebuilt even
        // if the universe is gone.
        tracker.addEntry(entry);
    }
    tracker.finish(operations);
}

void removePatch(const FixturePatch& patch, SavedPatchLevels* levels, TimelineBuilder::Operations& operations)
{
    if (patch.empty())
        return;
    if (levels)
        levels->clear();
    PatchChangeTracker tracker;
    for (const FixturePatchEntry& entry : patch) {
        const auto universe = Archive::editObject<Universe>(static_cast<Archive::ObjectId>(entry.universeId));
        if (universe) {
            universe->removePatchRecord(universeRecord(entry));
            if (levels && keepsLevels(*universe)) {
                // Appended even when no slot gets saved, because a missing vector would shift the
                // levels of the entries after it.
                std::vector<std::uint8_t>& saved = levels->emplace_back();
                for (std::size_t i = 0; i < entry.channelCount; ++i) {
                    const std::size_t slot = entry.startChannel + i;
                    // An entry starting at slot 510 with 4 channels saves slots 510 and 511 and
                    // stops, leaving a vector shorter than its channel count; applyPatch allows
                    // for that.
                    if (slot >= Universe::ChannelPriorityCount)
                        break;
                    // The old value has to be read before the freed level overwrites it.
                    saved.push_back(universe->getChannelPriorities()[slot]);
                    universe->setChannelPriority(slot, FreedLevel);
                }
            }
        }
        tracker.addEntry(entry);
    }
    tracker.finish(operations);
}

} // namespace TarnelOperations
