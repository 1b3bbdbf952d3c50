/*
 * Checks patch entries against the project's universes and controllers, and hands accepted ones to
 * the patch operations. Edits first turn cache entries into a FixturePatch; isPatchedFixtureEntry
 * decides throughout what counts as a fixture's own entry. The checks write nothing, though some
 * show the user a message. Deleting fixtures joins both sides: it finds the patch still held in
 * the cache, takes it off the universes and then runs the fixture remover.
 */
#include "commands/operations/patch_command_operations.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "operations/fixture_remover.h"
#include "operations/operation_messages.h"
#include "operations/patch_operations.h"

#include <QCoreApplication>

namespace VeskoOperations {

namespace {

constexpr std::size_t PatchedFixtureBits = 2000;

// A containerId of -1 marks an entry that belongs to a fixture and not to a container. The other
// ids must not be negative, since callers cast them to unsigned, where -1 would turn into
// 4294967295.
bool isPatchedFixtureEntry(const PatchRecordContainer::Entry& entry)
{
    return entry.containerId == -1 && entry.elementId >= 0 && entry.objectId >= 0 && entry.universeId >= 0;
}

TarnelOperations::FixturePatch fixturePatchOf(const PatchRecordContainer& entries)
{
    TarnelOperations::FixturePatch patch;
    patch.reserve(entries.size());
    // One item serves the whole loop: it is pushed only after a successful conversion, which
    // writes the same six fields each time.
    TarnelOperations::FixturePatchEntry item;
    for (const PatchRecordContainer::Entry& entry : entries) {
        if (fixturePatchEntryOf(entry, item))
            patch.push_back(item);
    }
    return patch;
}

} // namespace

bool fixturePatchEntryOf(const PatchRecordContainer::Entry& entry, TarnelOperations::FixturePatchEntry& patched)
{
    // On refusal `patched` keeps whatever it held before.
    if (!isPatchedFixtureEntry(entry))
        return false;
    patched.fixtureId = std::uint32_t(entry.objectId);
    patched.elementId = std::uint32_t(entry.elementId);
    patched.universeId = std::uint32_t(entry.universeId);
    // The universe keeps the patch point in the item's value.
    patched.value = std::uint32_t(entry.patchPoint);
    patched.startChannel = entry.address;
    patched.channelCount = entry.width;
    return true;
}

// An empty set passes. One bad entry refuses the whole set, so no part of it gets patched on the
// strength of this check.
bool patchEntriesFit(const PatchRecordContainer& entries)
{
    for (const PatchRecordContainer::Entry& entry : entries) {
        if (!isPatchedFixtureEntry(entry) || entry.width == 0)
            return false;
        const auto universe = Archive::findObject<Universe>(Archive::ObjectId(entry.universeId));
        // Addresses count from zero, so the sum is the first channel after the entry and may equal
        // the capacity. For a universe of 512 channels, address 510 with width 2 gives 512 and
        // fits; width 3 gives 513 and is refused.
        if (!universe || std::uint32_t(entry.address) + entry.width > universe->getChannelCapacity())
            return false;
    }
    return true;
}

bool patchUniverseExists(TarnelOperations::OperationMessages& messages, std::uint32_t universeId)
{
    if (Archive::findObject<Universe>(Archive::ObjectId(universeId)))
        return true;
    // No universe named at all is no request of the user's.
    if (universeId == 0xFFFFFFFFu)
        return false;
    // Reached only with a real id whose universe is gone; the -1 of an entry without a universe
    // arrives as 0xFFFFFFFF and was turned away above.
    messages.show({QCoreApplication::translate("VeskoOperations", "Patch Fixtures"),
                   QCoreApplication::translate("VeskoOperations",
                                               "The output the fixtures were to be patched to has been deleted: "
                                               "nothing was patched."),
                   QCoreApplication::translate("VeskoOperations",
                                               "Choose an output in the patch page's list, or add one with "
                                               "Configure Outputs, and patch the fixtures there."),
                   TarnelOperations::OperationMessages::Icon::Warning});
    return false;
}

bool patchUniversesExist(TarnelOperations::OperationMessages& messages, const PatchRecordContainer& entries)
{
    // Remembers the universes already looked up, so each is checked once however many entries name
    // it. The walk stops at the first absent universe, which keeps it to one message. Entries with
    // a negative universe are ignored.
    std::set<std::int32_t> universes;
    for (const PatchRecordContainer::Entry& entry : entries)
        if (entry.universeId >= 0 && universes.insert(entry.universeId).second
            && !patchUniverseExists(messages, std::uint32_t(entry.universeId)))
            return false;
    return true;
}

bool patchCountsOnUniverse(std::uint32_t universeId)
{
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(universeId));
    if (!universe)
        return false;
    const OutputProtocol protocol = universe->getProtocol();
    return protocol != OutputProtocol::Dvi && protocol != OutputProtocol::Dali
           && protocol != OutputProtocol::CorvaneBrevlox;
}

std::set<std::uint32_t> controllersOfEntries(const PatchRecordContainer& entries)
{
    std::set<std::uint32_t> controllers;
    std::set<std::int32_t> universes;
    for (const PatchRecordContainer::Entry& entry : entries) {
        // insert() reports false for a universe seen before, which limits the lookups to one per
        // universe.
        if (entry.universeId < 0 || !universes.insert(entry.universeId).second)
            continue;
        if (const auto universe = Archive::findObject<Universe>(Archive::ObjectId(entry.universeId)))
            controllers.insert(universe->getControllerId());
    }
    return controllers;
}

bool checkPatchCapacity(TarnelOperations::OperationMessages& messages, std::uint32_t controllerId,
                        const PatchRecordContainer& replaced, const PatchUsageAdder& add, const PatchCache& cache)
{
    const auto controller = Archive::findObject<Controller>(Archive::ObjectId(controllerId));
    if (!controller || controller->getPatchCapacity() == 0)
        return true;
    const std::uint32_t capacity = controller->getPatchCapacity();
    // What the change takes away no longer counts.
    PatchUsageCalculator::Filter filter;
    // Captures `replaced` by reference, and the calculator is given the address of `filter`. Both
    // must outlive the calculator, so it has to stay local to this function.
    filter.entry = [&replaced](const PatchRecordContainer::Entry& entry) { return !replaced.contains(entry); };
    PatchUsageCalculator calculator(controllerId, &filter, cache);
    // `add` may be empty, for a change that only takes patch away or swaps nothing in.
    if (add)
        add(calculator);
    // Read after `add` has counted, and reaching the capacity exactly is allowed. With a capacity
    // of 1024, 1000 channels patched and 100 of them replaced, a change may bring 124 channels
    // (900 + 124 = 1024); 125 is refused.
    if (calculator.channelCount() <= capacity)
        return true;
    TarnelOperations::OperationMessages::Message message;
    message.text = QCoreApplication::translate("VeskoOperations", "There is insufficient capacity to add this patch.");
    message.detail = QCoreApplication::translate("VeskoOperations",
                                                 "Adding this patch will exceed the maximum of %1 patched channels.")
                         .arg(QString::number(capacity));
    messages.show(message);
    return false;
}

void patchEntries(const PatchRecordContainer& entries, TimelineBuilder::Operations& operations)
{
    // Takes mixed entries: the conversion drops those that are not a fixture's own, so a set
    // holding none of them applies an empty patch.
    TarnelOperations::applyPatch(fixturePatchOf(entries), nullptr, operations);
}

void unpatchEntries(const PatchRecordContainer& entries, TimelineBuilder::Operations& operations)
{
    TarnelOperations::removePatch(fixturePatchOf(entries), nullptr, operations);
}

Pellin::Bitvector fixturesOfEntries(const PatchRecordContainer& entries)
{
    Pellin::Bitvector fixtures(PatchedFixtureBits);
    for (const PatchRecordContainer::Entry& entry : entries) {
        // The set has a fixed size, so the id is tested before its bit is set: 1999 is the last
        // one recorded and 2000 is left out.
        if (isPatchedFixtureEntry(entry) && std::size_t(entry.objectId) < PatchedFixtureBits)
            fixtures.set(std::size_t(entry.objectId));
    }
    return fixtures;
}

void deleteFixtures(const Pellin::Bitvector& fixtures, const Pellin::Bitvector& instances,
                    const PatchRecordContainer& alreadyRemoved, const PatchCache& cache,
                    TimelineBuilder::Operations& operations)
{
    // Either set alone is reason enough to go on; instances can be removed while no fixture is.
    if (fixtures.none() && instances.none())
        return;
    PatchRecordContainer remaining;
    // The cache can still list entries the caller has just taken off. They are filtered out here,
    // so that they are not unpatched a second time.
    for (const PatchRecordContainer::Entry& entry : PatchRecordContainer::copyOfFixtures(cache.entries(), fixtures)) {
        if (!alreadyRemoved.contains(entry))
            remaining.append(entry);
    }
    // Has to come before the remover runs: these entries name elements of the fixtures, and the
    // remover deletes those elements.
    unpatchEntries(remaining, operations);
    // The undo data of the command's transaction brings everything back; the
    // remover's own record is not needed.
    TarnelOperations::FixtureRemover remover;
    remover.remove(fixtures, instances, nullptr, operations);
}

} // namespace VeskoOperations
