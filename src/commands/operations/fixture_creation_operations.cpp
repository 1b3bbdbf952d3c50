/*
 * Prepares, checks, reverses and repeats the creation of fixtures, and works out which fixtures
 * and patch entries a change of instances or patch affects. A creating command takes its settings
 * and capacity answers from here first; undo then moves the created fixtures into a remover held
 * in the command's record, and redo restores them from it, so the two must alternate. The patch
 * functions compare a set of entries with the patch cache, or rebuild such a set for another
 * fixture. Objects are looked up in their committed state, and edits go through the archive and
 * the usage tracker together.
 */
#include "commands/operations/fixture_creation_operations.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/free_user_numbers.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "operations/operation_messages.h"
#include "text_utils/object_sets.h"

#include <QCoreApplication>

#include <algorithm>

#include <map>

namespace VeskoOperations {

namespace {

// Marks an absent model id, and likewise an absent default group in canCreateFixtures().
constexpr std::uint32_t NoModel = 0xFFFFFFFFu;
constexpr std::size_t FixtureBits = 2000;

// A fixture element's entry, not a video controller's record.
bool isFixtureEntry(const PatchRecordContainer::Entry& entry)
{
    // Testing the signs here lets the callers cast these ids to unsigned types and use them as bit
    // positions.
    return entry.containerId == -1 && entry.elementId >= 0 && entry.objectId >= 0;
}

// Whether the counted entries cover all the cache holds of the fixture.
bool patchCovered(std::int32_t fixtureId, const std::map<std::int32_t, unsigned>& counts, const PatchCache& cache)
{
    // Walks what the cache holds, not what is being removed, so an element the removal does not
    // mention at all is found and makes the answer false. A fixture without cached entries counts
    // as covered.
    for (const PatchRecordContainer::Entry& entry : cache.entries().entriesOfFixture(fixtureId)) {
        const auto found = counts.find(entry.elementId);
        if (found == counts.end() || found->second < cache.countEntries(entry.elementId, -1, -1))
            return false;
    }
    return true;
}

Archive::ConstObjectPtr<FixtureModel> modelOf(std::uint32_t fixtureId)
{
    // An empty result means either that the fixture is absent or that its model is; a caller that
    // must tell the two apart has to look up the fixture itself.
    const auto fixture = Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(fixtureId));
    if (!fixture)
        return Archive::ConstObjectPtr<FixtureModel>();
    return Archive::findCommittedObject<FixtureModel>(fixture->getModelId());
}

} // namespace

bool prepareFixtureCreation(const FixtureModelKey& key, TarnelOperations::FixtureSettings& settings)
{
    settings.modelKey = key;
    settings.modelId = UsageTracker::getFixtureModelId(key.getWord());
    // The marker is tested before the cast, so it never reaches the archive as an object id.
    const auto model = settings.modelId == NoModel
                           ? Archive::ConstObjectPtr<FixtureModel>()
                           : Archive::findCommittedObject<FixtureModel>(static_cast<Archive::ObjectId>(settings.modelId));
    if (model && model->getSpec().modelClass == FixtureModelSpec::ClassDali) {
        // A new ballast: full range, on at the lowest level, off on failure,
        // no fade time, the slowest fade rate but one, no prolong time.
        settings.dali = DaliFixtureProperties();
        settings.dali.minimumLevel = 0;
        settings.dali.maximumLevel = 254;
        settings.dali.powerOnLevel = 1;
        settings.dali.failureLevel = 255;
        settings.dali.fadeTime = 0;
        settings.dali.fadeRate = 1;
        settings.dali.prolongTime = 0;
        settings.dali.prolongTimeSet = false;
        settings.dali.minimumColourTemperature = 2500;
        settings.dali.maximumColourTemperature = 7000;
    } else {
        // Also taken when the project lacks the model: the settings are still filled in, with a
        // linear curve, although the function then returns false.
        settings.dimmerCurve =
            model ? static_cast<DimmerCurveId>(model->getSpec().defaultDimmerCurve) : DimmerCurveLinear;
        settings.maxIntensity = Fixture::FullIntensity;
        settings.invertPan = false;
        settings.invertTilt = false;
        settings.swapPanTilt = false;
    }
    return static_cast<bool>(model);
}

bool canCreateFixtures(OperationMessages& messages, std::uint64_t count, const FixtureModel& model)
{
    // Each check shows its own message, and the || chain stops at the first refusal. Elements are
    // counted per fixture: 10 fixtures of a model with 4 elements need room for 40.
    if (!TarnelOperations::checkFixtureCapacity(messages, count)
        || !TarnelOperations::checkFixtureInstanceCapacity(messages, count)
        || !TarnelOperations::checkFixtureElementCapacity(messages, count * model.getElements().size()))
        return false;
    const std::uint32_t key = model.getSpec().key.getWord();
    // A model that already has its default group needs no new one, so a full group array does not
    // stop further fixtures of it.
    if (UsageTracker::getDefaultGroupOfFixtureModel(key) != NoModel)
        return true;
    return TarnelOperations::checkGroupCapacity(messages, 1, true);
}

bool checkFixtureNumbers(OperationMessages& messages, std::uint64_t count, std::uint64_t released)
{
    Archive::PointerBase holder;
    const FreeUserNumbers* pool = UsageTracker::getUserNumberPool(ProjectArrays::Fixture, UsageRecords::NoId, holder);
    if (!pool)
        return true;
    // With 5 free numbers and 2 released by the same edit, 7 are available; a request for 10 is
    // refused and the detail names 3 missing.
    const std::uint64_t free = std::uint64_t(pool->freeBits.count()) + released;
    if (free >= count)
        return true;
    // Qt's plural count is an int, so larger values are capped at 2^30 instead of turning negative
    // in the cast.
    const auto plural = [](std::uint64_t n) { return int(std::min<std::uint64_t>(n, 1u << 30)); };
    OperationMessages::Message message;
    message.text = QCoreApplication::translate("QObject", "There are not enough free fixture numbers to create %n fixture(s).",
                                               "", plural(count));
    message.detail = QCoreApplication::translate("QObject", "%n more fixture number(s) must be freed first.", "",
                                                 plural(count - free));
    messages.show(message);
    return false;
}

void undoFixtureCreation(FixtureCreationUndo& record, TimelineBuilder::Operations& operations)
{
    const Pellin::Bitvector fixtures = TarnelOperations::fixtureMask(record.created);
    Pellin::Bitvector instances(static_cast<std::size_t>(Archive::getArrayCapacity(FixtureInstance::_getArrayId())));
    for (const TarnelOperations::CreatedFixture& entry : record.created.fixtures) {
        // Entries without an instance carry a negative id; the sign is tested first because the
        // cast would turn it into a huge index.
        if (entry.instanceId >= 0 && static_cast<std::size_t>(entry.instanceId) < instances.size())
            instances.set(static_cast<std::size_t>(entry.instanceId));
    }
    // Emptied first so that the record holds this undo's objects alone, which is all that the next
    // redo may bring back.
    record.removed.clear();
    record.removed.remove(fixtures, instances, nullptr, operations);
}

void redoFixtureCreation(FixtureCreationUndo& record, TimelineBuilder::Operations& operations)
{
    // The restore reads what the undo stored, so the record can be emptied only afterwards; it is
    // then ready for the next undo.
    record.removed.restore(operations);
    record.removed.clear();
}

void reassignFixtureInstance(std::uint32_t fixtureId, std::uint32_t instanceId)
{
    const auto current = Archive::findCommittedObject<FixtureInstance>(static_cast<Archive::ObjectId>(instanceId));
    if (!current || static_cast<std::uint32_t>(current->getFixtureId()) == fixtureId)
        return;
    const auto newModel = modelOf(fixtureId);
    // Checked apart from the model, because a fixture whose model is absent still receives the
    // instance; only the plan shape is then left alone.
    if (!Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(fixtureId)))
        return;
    const auto oldModel = modelOf(static_cast<std::uint32_t>(current->getFixtureId()));
    const auto instance = Archive::editObject<FixtureInstance>(static_cast<Archive::ObjectId>(instanceId));
    // The tracker must drop the instance while it still names the old fixture, and add it again
    // below once the new fixture and shape are set. Changing the id first would release the use
    // under the wrong fixture.
    UsageTracker::removeFixtureInstance(*instance);
    instance->setFixtureId(static_cast<Archive::ObjectId>(fixtureId));
    if (newModel && oldModel && newModel->getObjectId() != oldModel->getObjectId()
        && newModel->getSpec().modelClass != oldModel->getSpec().modelClass)
        instance->setPlanShape(static_cast<ElementShape>(newModel->getSpec().shape));
    UsageTracker::addFixtureInstance(*instance);
}

void splitFixturesByPatch(const Pellin::Bitvector& instances, const PatchCache& patchCache, Pellin::Bitvector& patched,
                          Pellin::Bitvector& fixtures)
{
    ObjectSets::fixturesFullyInInstanceSet(instances, fixtures);
    // The set is enlarged but not cleared, so bits the caller has already put in it remain.
    if (patched.size() < fixtures.size())
        patched.resize(fixtures.size());
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos; id = fixtures.find_next(id)) {
        if (patchCache.isFixturePatched(static_cast<std::int32_t>(id))) {
            patched.set(id);
            // Clearing the current bit does not disturb the walk, since find_next() looks only
            // beyond id.
            fixtures.reset(id);
        }
    }
}

Pellin::Bitvector fixturesLeftOrphaned(const PatchRecordContainer& records, const PatchCache& patchCache)
{
    std::map<std::int32_t, unsigned> counts;
    std::map<std::int32_t, std::int32_t> fixtureOfElement;
    for (const PatchRecordContainer::Entry& entry : records) {
        // The upper bound keeps the id inside the 2000-bit result set below.
        if (!isFixtureEntry(entry) || std::size_t(entry.objectId) >= FixtureBits)
            continue;
        ++counts[entry.elementId];
        fixtureOfElement[entry.elementId] = entry.objectId;
    }
    Pellin::Bitvector fixtures(FixtureBits);
    for (const auto& [elementId, count] : counts) {
        // One fully covered element makes its fixture a candidate. If fixture 7 has elements 40
        // and 41 with two cached entries each, removing both entries of 40 sets bit 7; the loop
        // below clears it again because 41 is not covered.
        if (count >= patchCache.countEntries(elementId, -1, -1))
            fixtures.set(std::size_t(fixtureOfElement[elementId]));
    }
    // An element's patch covered is not the fixture's: another element or
    // patch point of it may stay patched, and the fixture with it.
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos; id = fixtures.find_next(id)) {
        if (!patchCovered(std::int32_t(id), counts, patchCache) ||
            UsageTracker::hasFixtureInstances(std::uint32_t(id)))
            fixtures.reset(id);
    }
    return fixtures;
}

void patchRecordsForFixture(PatchRecordContainer& out, const PatchRecordContainer& records, std::uint32_t fixtureId)
{
    // Emptied before records is read, so the two must not be the same container. An id out of
    // range therefore yields an empty result, not the old content.
    out.clear();
    if (fixtureId >= FixtureBits)
        return;
    for (const PatchRecordContainer::Entry& entry : records) {
        // Entries at other offsets belong to the same patch point at shifted addresses; expanding
        // them too would place the fixture again at each of those addresses.
        if (isFixtureEntry(entry) && entry.elementOffset == 0)
            PatchHelpers::addFixtureChannels(out, std::int32_t(fixtureId), entry.patchPoint, entry.universeId,
                                             entry.address);
    }
}

void patchRecordsForFixture(PatchRecordContainer& out, const PatchRecordContainer& records, const Fixture& fixture,
                            const FixtureModel& model)
{
    out.clear();
    for (const PatchRecordContainer::Entry& entry : records) {
        if (isFixtureEntry(entry) && entry.elementOffset == 0)
            PatchHelpers::addFixtureChannels(out, fixture, model, entry.patchPoint, entry.universeId, entry.address);
    }
}

} // namespace VeskoOperations
