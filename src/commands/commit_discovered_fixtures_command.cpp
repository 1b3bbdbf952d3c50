/*
 * Replaces one universe's patch with the devices a discovery found, creating fixtures for devices
 * that match none and deleting fixtures the old patch leaves orphaned. The validity check resolves
 * the models, works out the fixtures to remove and tests the capacities; the edit relies on those
 * results, so the check has to come first. The edit clears the old patch, deletes, imports models,
 * commits device by device while collecting the new patch entries, writes these in one go and
 * finally updates the ballast record. The sets of committed and created fixtures it fills serve
 * the selection handling before and after each run.
 */
#include "commands/commit_discovered_fixtures_command.h"

#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/patch_command_operations.h"
#include "fixture_library/fixture_library.h"
#include "model/core/free_user_numbers.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "operations/default_group_edit.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_model_import.h"
#include "operations/fixture_settings.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QObject>

#include <algorithm>
#include <set>

namespace {

// The length of the fixture sets below; a fixture whose id does not fit is not patched by the
// commit.
constexpr std::size_t CommittedFixtureBits = 2000;
// Stands for "no id" with models and fixtures alike.
constexpr std::uint32_t NoProjectId = 0xFFFFFFFFu;

} // namespace

CommitDiscoveredFixturesCommand::CommitDiscoveredFixturesCommand(
    std::uint32_t universeId, const DiscoveryResult& discovery, const PatchRecordContainer& existing,
    const FixtureLibrary& library, const PatchCache& patchCache, const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Commit Discovered Fixtures"), services, parent)
    , m_universeId(universeId)
    , m_discovery(discovery)
    , m_library(library)
    , m_cache(patchCache)
    , m_remove(CommittedFixtureBits)
    , m_committed(CommittedFixtureBits)
    , m_created(CommittedFixtureBits)
{
    // Only this universe's patch is replaced, whatever the caller handed in.
    for (const PatchRecordContainer::Entry& entry : existing) {
        // The sign is tested before the cast: -1 would otherwise become 4294967295 and be compared
        // as a real id.
        if (entry.universeId >= 0 && static_cast<std::uint32_t>(entry.universeId) == universeId)
            m_existing.append(entry);
    }
    dropRepeatedUids();
}

// The first device to name a UID keeps it: with lists 1, 2 and 2, 3 the second device is left with
// 3. Otherwise two new fixtures would claim the same UID in turn, and moveUidToFixture() would
// take it from the first again.
void CommitDiscoveredFixturesCommand::dropRepeatedUids()
{
    std::set<std::uint64_t> seen;
    for (DiscoveredFixture& device : m_discovery.devices) {
        std::vector<std::uint64_t> kept;
        for (const std::uint64_t uid : device.rdmUids) {
            if (seen.insert(uid).second)
                kept.push_back(uid);
        }
        device.rdmUids = std::move(kept);
    }
}

// Maps each distinct model key to its definition, preferring the project's model over the
// library's. A projectId of -1 marks a library model that the edit still has to import. A key
// found in neither place gets no entry, and the capacity check then leaves its devices out of its
// counts.
void CommitDiscoveredFixturesCommand::buildModelMap() const
{
    m_models.clear();
    for (const DiscoveredFixture& device : m_discovery.devices) {
        const std::uint32_t word = device.modelKey.getWord();
        if (m_models.count(word))
            continue;
        const std::uint32_t projectId = UsageTracker::getFixtureModelId(word);
        if (projectId != NoProjectId) {
            // The archive pointer is stored beside the raw model pointer, so the model stays alive
            // as long as the map entry does.
            Archive::PointerBase kept = Archive::get(FixtureModel::_getArrayId(), projectId);
            if (const Archive::ConstObjectPtr<FixtureModel> model(kept); model)
                m_models[word] = ModelSource{model.get(), static_cast<std::int32_t>(projectId), kept};
            continue;
        }
        if (const FixtureModel* definition = m_library.findDefinition(device.modelKey))
            m_models[word] = ModelSource{definition, -1, Archive::PointerBase()};
    }
}

// Refuses an absent universe, a commit with nothing to do, clashing channels, and a matched
// fixture that is missing or claimed twice. The model map and m_remove must be filled before
// checkCapacities(), which reads both.
bool CommitDiscoveredFixturesCommand::isValid() const
{
    const auto universe = Archive::findObject<Universe>(m_universeId);
    // Nothing found may still take the universe's old patch out.
    const bool nothingToDo = m_discovery.devices.empty() && m_existing.empty();
    if (!universe || nothingToDo || m_discovery.channels.clashes().any())
        return false;
    // One fixture stands for one device.
    std::set<std::int32_t> matched;
    for (const DiscoveredFixture& device : m_discovery.devices) {
        if (device.matchedFixture < 0)
            continue;
        if (!matched.insert(device.matchedFixture).second
            || !Archive::findObject<Fixture>(static_cast<std::uint32_t>(device.matchedFixture)))
            return false;
    }
    buildModelMap();
    // A fixture orphaned by the old patch but matched by a device is about to be patched again, so
    // it must not be deleted. If 3 and 4 are orphaned and a device matches 3, only 4 stays in
    // m_remove.
    m_remove = VeskoOperations::fixturesLeftOrphaned(m_existing, m_cache);
    for (const std::int32_t fixture : matched) {
        if (static_cast<std::size_t>(fixture) < m_remove.size())
            m_remove.reset(static_cast<std::size_t>(fixture));
    }
    return checkCapacities();
}

// Checks the room for everything the edit will add, before anything changes. The first check that
// fails ends it.
bool CommitDiscoveredFixturesCommand::checkCapacities() const
{
    TarnelOperations::OperationMessages& messages = services().messages();
    std::uint64_t unmatched = 0;
    std::uint64_t elements = 0;
    for (const DiscoveredFixture& device : m_discovery.devices) {
        const auto source = m_models.find(device.modelKey.getWord());
        if (device.matchedFixture < 0 && source != m_models.end())
            ++unmatched;
        // Matched devices are counted too, so the sum is never less than what the new fixtures
        // need.
        if (source != m_models.end())
            elements += source->second.model->getElements().size();
    }
    const std::uint64_t freed = m_remove.count();
    // Every new fixture needs a number: without one it would be left
    // unnumbered, unplaced and unpatched.
    if (!VeskoOperations::checkFixtureNumbers(messages, unmatched, freed))
        return false;
    // Deleted fixtures make room for new ones: 5 new and 2 deleted ask for 3 places. With 2 new
    // and 5 deleted the answer is 0; the comparison keeps the unsigned subtraction from wrapping.
    if (!TarnelOperations::checkFixtureCapacity(messages, unmatched > freed ? unmatched - freed : 0)
        || !TarnelOperations::checkFixtureElementCapacity(messages, elements))
        return false;
    Pellin::Bitvector functions;
    std::uint64_t newModels = 0;
    for (const auto& [word, source] : m_models) {
        if (source.projectId >= 0)
            continue;
        ++newModels;
        // The missing functions are united, not added up, so one that two new models share counts
        // once. Both sets are brought to the longer length first, as the |= needs equal sizes.
        Pellin::Bitvector missing = TarnelOperations::missingFunctions(*source.model);
        const std::size_t size = std::max(missing.size(), functions.size());
        missing.resize(size);
        functions.resize(size);
        functions |= missing;
    }
    if (!TarnelOperations::checkFunctionCapacity(messages, functions.count()))
        return false;
    if (newModels == 0)
        return true;
    // Each imported model is counted as one new group as well, since its fixtures join a default
    // group.
    return TarnelOperations::checkFixtureModelCapacity(messages, newModels)
           && TarnelOperations::checkGroupCapacity(messages, newModels, true);
}

void CommitDiscoveredFixturesCommand::edit(TimelineBuilder::Operations& operations)
{
    m_committed.reset();
    m_created.reset();
    m_new.clear();
    // The numbers are chosen before any deletion, because the fixtures in m_remove must still be
    // found to tell theirs.
    NewNumbers numbers{numbersForNewFixtures(), 0};
    VeskoOperations::unpatchEntries(m_existing, operations);
    VeskoOperations::deleteFixtures(m_remove, Pellin::Bitvector(), m_existing, m_cache, operations);
    // Models come before the devices, whose fixture creation looks them up by key in the project.
    for (const auto& [word, source] : m_models) {
        if (source.projectId < 0)
            TarnelOperations::addFixtureModel(m_library, *source.model);
    }
    std::vector<DaliCommissionedBallasts::Entry> ballasts;
    for (const DiscoveredFixture& device : m_discovery.devices) {
        const std::uint32_t fixtureId = commitDevice(device, numbers, operations);
        // A device that got no fixture, or whose random value or start address is out of range,
        // yields no ballast entry; its patch does not depend on that.
        if (fixtureId != NoProjectId && device.ballastRandom <= DaliCommissionedBallasts::HighestRandom
            && device.start < std::uint32_t(DaliCommissionedBallasts::AddressCount))
            ballasts.push_back({std::uint8_t(device.start), fixtureId, device.ballastRandom});
    }
    // Written once, after the loop, when every device has added its channels to m_new; the old
    // entries are already out by then.
    VeskoOperations::patchEntries(m_new, operations);
    // A discovery that records no ballasts leaves the stored record as it is. Otherwise the silent
    // ones are added to the list first, because keepBallasts() replaces the whole record with it.
    if (m_discovery.recordsBallasts) {
        keepSilentBallasts(ballasts);
        keepBallasts(std::move(ballasts));
    }
}

void CommitDiscoveredFixturesCommand::keepSilentBallasts(std::vector<DaliCommissionedBallasts::Entry>& ballasts) const
{
    // A fixture kept patched whose ballast did not answer this time keeps
    // the ballast it was commissioned to: without it, a new ballast put at
    // that short address later would be taken for the fixture's own. The
    // record is read only while the fixture stays patched there; one whose
    // address, fixture or ballast this run gave to another goes.
    const auto stored = Archive::findCommittedObject<DaliCommissionedBallasts>(m_universeId);
    if (!stored)
        return;
    for (const DaliCommissionedBallasts::Entry& entry : stored->trusted()) {
        const bool removed = entry.fixture < m_remove.size() && m_remove.test(entry.fixture);
        // One shared value is enough to drop the old entry. If address 5 was stored for fixture 12
        // and this run reports address 5 for fixture 20, the entry of fixture 12 goes.
        const bool retold = std::any_of(ballasts.begin(), ballasts.end(), [&](const DaliCommissionedBallasts::Entry& each) {
            return each.address == entry.address || each.fixture == entry.fixture || each.random == entry.random;
        });
        if (!removed && !retold)
            ballasts.push_back(entry);
    }
}

// Brings the universe's record in line with the list: unchanged entries cause no edit, an empty
// list removes the record, and otherwise the record is edited or, if absent, created. So no empty
// record is left behind.
void CommitDiscoveredFixturesCommand::keepBallasts(std::vector<DaliCommissionedBallasts::Entry> ballasts) const
{
    const auto stored = Archive::findCommittedObject<DaliCommissionedBallasts>(m_universeId);
    if (stored && stored->entries() == ballasts)
        return;
    if (stored && ballasts.empty()) {
        Archive::removeObject(DaliCommissionedBallasts::_getArrayId(), stored);
        return;
    }
    if (stored) {
        if (const auto edited = Archive::editObject<DaliCommissionedBallasts>(m_universeId))
            edited->setEntries(std::move(ballasts));
        return;
    }
    if (ballasts.empty())
        return;
    auto record = std::make_shared<DaliCommissionedBallasts>();
    record->setEntries(std::move(ballasts));
    // The record shares the universe's id, which is how both ballast methods find it again.
    Archive::ObjectId id = m_universeId;
    Archive::addObject(DaliCommissionedBallasts::_getArrayId(), id, Archive::PointerBase(record));
}

// Picks a number for each unmatched device: first above the highest one in use, then the gaps from
// 1 upwards, last those of the fixtures being deleted. With numbers 1 to 10, of which 1, 2, 5 and
// 8 are used and 5 is being deleted, seven devices get 9, 10, 3, 4, 6, 7 and 5. The list may come
// out shorter than wanted.
std::vector<std::uint32_t> CommitDiscoveredFixturesCommand::numbersForNewFixtures() const
{
    const auto wanted = static_cast<std::size_t>(
        std::count_if(m_discovery.devices.begin(), m_discovery.devices.end(),
                      [](const DiscoveredFixture& device) { return device.matchedFixture < 0; }));
    std::vector<std::uint32_t> numbers;
    Archive::PointerBase holder;
    const FreeUserNumbers* pool = UsageTracker::getUserNumberPool(Fixture::_getArrayId(), UsageRecords::NoId, holder);
    if (!pool || wanted == 0)
        return numbers;
    const auto size = static_cast<std::uint32_t>(pool->freeBits.size());
    std::uint32_t highest = 0;
    // Looks at size - 1 down to 1 and stops at the first used number. Number 0 is never examined,
    // so highest stays 0 when none is used and the search below starts at 1.
    for (std::uint32_t n = size; n-- > 1 && highest == 0;) {
        if (!pool->isFree(n))
            highest = n;
    }
    // Stops once enough numbers are found, so a later call adds nothing then.
    const auto take = [&](std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t n = from; n < to && numbers.size() < wanted; ++n) {
            if (pool->isFree(n))
                numbers.push_back(n);
        }
    };
    take(highest + 1, size);
    take(1, highest + 1);
    // The numbers of the fixtures deleted here come last: the summary of a
    // commit names both, and they must not read as one fixture.
    std::vector<std::uint32_t> freed;
    for (auto id = m_remove.find_first(); id != Pellin::Bitvector::npos; id = m_remove.find_next(id)) {
        if (const auto fixture = Archive::findObject<Fixture>(static_cast<std::uint32_t>(id));
            fixture && fixture->getUserNumber() != 0)
            freed.push_back(fixture->getUserNumber());
    }
    std::sort(freed.begin(), freed.end());
    for (std::size_t i = 0; i < freed.size() && numbers.size() < wanted; ++i)
        numbers.push_back(freed[i]);
    return numbers;
}

// Finds or creates the device's fixture and adds its channels to m_new, returning the fixture's id
// or NoProjectId if the device is left out. A matched fixture gets only the new patch; its number,
// model and UIDs are not touched here.
std::uint32_t CommitDiscoveredFixturesCommand::commitDevice(const DiscoveredFixture& device, NewNumbers& numbers,
                                                            TimelineBuilder::Operations& operations)
{
    std::uint32_t fixtureId = NoProjectId;
    if (device.matchedFixture >= 0) {
        fixtureId = static_cast<std::uint32_t>(device.matchedFixture);
        if (!Archive::findCommittedObject<Fixture>(fixtureId))
            return NoProjectId;
    } else {
        TarnelOperations::FixtureSettings settings;
        // Counted before the edit; running out here would be a fault, and the
        // remaining devices are then left out rather than made unnumbered.
        if (numbers.next >= numbers.numbers.size()
            || !VeskoOperations::prepareFixtureCreation(device.modelKey, settings))
            return NoProjectId;
        const auto model = Archive::findCommittedObject<FixtureModel>(settings.modelId);
        if (!model)
            return NoProjectId;
        // The number is used up only now, so a device that failed above leaves it for the next
        // one.
        settings.userNumber = numbers.numbers[numbers.next++];
        settings.userName = model->getSpec().displayName();
        fixtureId = TarnelOperations::createFixture(settings);
        if (fixtureId >= m_created.size())
            return NoProjectId;
        for (const std::uint64_t uid : device.rdmUids)
            moveUidToFixture(uid, fixtureId);
        TarnelOperations::DefaultGroupEdit group(settings.modelKey, operations);
        group.addFixture(fixtureId);
        m_created.set(fixtureId);
    }
    // Setting a bit past the end of the set is not allowed, so larger ids turn back before the
    // patch and the bit.
    if (fixtureId >= m_committed.size())
        return NoProjectId;
    PatchHelpers::addFixtureChannels(m_new, static_cast<std::int32_t>(fixtureId), device.mode,
                                     static_cast<std::int32_t>(m_universeId), static_cast<std::uint16_t>(device.start));
    m_committed.set(fixtureId);
    return fixtureId;
}

// Keeps the fixtures and the usage tracker in step: the UID leaves its former holder in both
// before the new fixture gets it in both. Changing only one side would make getFixtureByRdmUid()
// disagree with the fixtures' own lists.
void CommitDiscoveredFixturesCommand::moveUidToFixture(std::uint64_t uid, std::uint32_t fixtureId)
{
    const std::uint32_t holder = UsageTracker::getFixtureByRdmUid(uid);
    if (holder != NoProjectId && holder != fixtureId) {
        if (const auto other = Archive::editObject<Fixture>(holder))
            other->removeRdmUid(uid);
        UsageTracker::removeFixtureRdmUid(uid);
    }
    if (const auto fixture = Archive::editObject<Fixture>(fixtureId)) {
        fixture->addRdmUid(uid);
        UsageTracker::setFixtureRdmUid(uid, fixtureId);
    }
}

void CommitDiscoveredFixturesCommand::beforeEdit()
{
    // Deselects what the coming run takes away: the fixtures to remove on a redo, the committed
    // ones on an undo. The latter include matched fixtures, which stay in the project but are
    // deselected as well.
    services().selection().selectObjects(Fixture::_getArrayId(), runningUndo() ? m_committed : m_remove,
                                         SelectionManager::Deselect);
}

void CommitDiscoveredFixturesCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    // Only the run in state New announces the created fixtures, and a commit that merely matched
    // existing ones announces nothing.
    if (state() == New && m_created.any())
        announceCreated(Fixture::_getArrayId(), m_created);
}
