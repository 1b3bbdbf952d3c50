/*
 * Deletes fixtures and plan instances with what refers to them, and keeps enough to bring it back.
 * remove() collects the kept objects, group memberships, timeline rows and custom values in member
 * lists, and notes the models of the deleted fixtures. removeOrphanModels() is a separate step
 * that relies on those notes, so it belongs after remove(). restore() replays the lists with the
 * referenced objects first, and clear() empties them.
 */
#include "operations/fixture_remover.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/project_ids.h"
#include "operations/row_keys.h"
#include "operations/timeline_element_operations.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace TarnelOperations {

namespace {

constexpr std::uint8_t PatchPointKind = 20;

// Byte 0 holds the kind, bytes 1 and 2 the fixture id with the high byte first, byte 3 the patch
// point: fixture 300 and point 5 give 20, 1, 44, 5, the rest zero. Keys are distinct as long as
// ids stay below 65536 and points below 256.
FixOrGroupKey patchPointKey(std::uint32_t fixtureId, std::uint64_t patchPoint)
{
    FixOrGroupKey::Bytes bytes{};
    bytes[0] = PatchPointKind;
    bytes[1] = static_cast<std::uint8_t>(fixtureId >> 8);
    bytes[2] = static_cast<std::uint8_t>(fixtureId);
    bytes[3] = static_cast<std::uint8_t>(patchPoint);
    return FixOrGroupKey(bytes);
}

} // namespace

void FixtureRemover::remove(const Pellin::Bitvector& fixtures, const Pellin::Bitvector& instances,
                            const FixtureRemovalCallback& removed, TimelineBuilder::Operations& operations)
{
    if (fixtures.none() && instances.none())
        return;
    removeFromScenes(fixtures, operations);
    forEachBit(instances, [&](std::uint32_t instanceId) {
        Archive::PointerBase kept = removeFixtureInstanceObject(instanceId);
        // An id without an instance yields an empty handle, which is not kept for undo.
        if (kept.holdsObject())
            m_instances.push_back(std::move(kept));
    });
    forEachBit(fixtures, [&](std::uint32_t fixtureId) { removeFixture(fixtureId, removed, operations); });
    dropCommissionedBallasts(fixtures);
    // Has to come last: removeFixture fills m_modelKeys and takes the members out of the groups
    // that are tested for emptiness here.
    removeEmptyDefaultGroups(operations);
}

void FixtureRemover::dropCommissionedBallasts(const Pellin::Bitvector& fixtures)
{
    // A deleted fixture's record of the ballast it was commissioned to
    // would name a fixture that is gone, and so whichever fixture takes its
    // id next; a bus left with none keeps no record.
    using Entry = DaliCommissionedBallasts::Entry;
    const auto named = [&](const Entry& entry) {
        // The mask may be shorter than the highest fixture id in a record; an id past its end
        // counts as not deleted.
        return entry.fixture < fixtures.size() && fixtures.test(entry.fixture);
    };
    // The ids are collected first, so no record is removed or edited while the iterator is walking
    // over them.
    std::vector<Archive::ObjectId> touched;
    for (auto it = Archive::ObjectIterator<DaliCommissionedBallasts>::begin(0, true); it.next();)
        if (std::any_of(it->entries().begin(), it->entries().end(), named))
            touched.push_back(it.getObjectId());
    for (const Archive::ObjectId id : touched) {
        Archive::PointerBase record = Archive::getFromContext(ProjectArrays::DaliCommissionedBallasts, id);
        const Archive::ConstObjectPtr<DaliCommissionedBallasts> stored(record);
        if (!stored)
            continue;
        // The full list is saved before the edit. emplace leaves an existing entry alone, so after
        // several removals the oldest list is the one restored.
        m_ballastEntries.emplace(std::uint32_t(id), stored->entries());
        std::vector<Entry> left;
        // With entries for fixtures 3, 7 and 9, deleting 7 leaves 3 and 9 in an edited record;
        // deleting all three leaves nothing and the record itself goes.
        std::copy_if(stored->entries().begin(), stored->entries().end(), std::back_inserter(left),
                     [&](const Entry& entry) { return !named(entry); });
        if (left.empty()) {
            Archive::removeObject(ProjectArrays::DaliCommissionedBallasts, record);
            m_ballastRecords.push_back(std::move(record));
        } else if (const auto edited = Archive::editObject<DaliCommissionedBallasts>(id)) {
            edited->setEntries(std::move(left));
        }
    }
}

void FixtureRemover::removeFixture(std::uint32_t fixtureId, const FixtureRemovalCallback& removed,
                                   TimelineBuilder::Operations& operations)
{
    Archive::PointerBase kept = removeFixtureObject(fixtureId, removed);
    const Archive::ConstObjectPtr<Fixture> fixture(kept);
    // No fixture under this id: the groups, timelines and custom values are left as they are.
    if (!fixture)
        return;
    m_fixtures.push_back(kept);

    // The patch points of a DALI fixture can be group members under keys of their own, which
    // removing the fixture's key would leave behind.
    if (fixture->getDaliColourKind() != Fixture::NotDali) {
        for (const std::uint64_t point : fixture->getPatchPoints())
            removeFromAllGroups(patchPointKey(fixtureId, point), m_groupMembers, operations);
    }

    const auto modelId = static_cast<std::uint32_t>(fixture->getModelId());
    if (const Archive::ConstObjectPtr<FixtureModel> model(
            Archive::getFromContext(ProjectArrays::FixtureModel, modelId));
        model) {
        // The model is just noted here, in two forms: its key leads to the default group in
        // removeEmptyDefaultGroups, its id to the orphan check in removeOrphanModels.
        m_modelKeys.insert(model->getSpec().key.getWord());
        // Growing to the array's capacity at once saves a resize for each higher model id; modelId
        // + 1 is the minimum that holds the bit.
        if (m_modelMask.size() <= modelId)
            m_modelMask.resize(std::max<std::size_t>(
                static_cast<std::size_t>(Archive::getArrayCapacity(ProjectArrays::FixtureModel)), modelId + 1));
        m_modelMask.set(modelId);
    }

    const FixOrGroupKey ownKey = fixture->getFixOrGroupKey();
    removeRowKeyFromTimelines(ownKey, m_timelines, operations);
    removeFromAllGroups(ownKey, m_groupMembers, operations);

    for (const std::uint32_t elementId : fixture->getElementIds()) {
        Archive::PointerBase element = Archive::getFromContext(ProjectArrays::FixtureElement, elementId);
        if (element.holdsObject()) {
            Archive::removeObject(ProjectArrays::FixtureElement, element);
            m_elements.push_back(std::move(element));
        }
        // The element's key is cleaned out of timelines and groups even when the element object
        // itself was not found.
        const FixOrGroupKey elementKey = fixtureElementRowKey(fixtureId, elementId);
        removeRowKeyFromTimelines(elementKey, m_timelines, operations);
        removeFromAllGroups(elementKey, m_groupMembers, operations);
    }

    if (const auto properties = Archive::editObject<CustomProperties>(CustomPropertiesId)) {
        // Taking the values removes them from the shared properties object, so a later fixture
        // with the same id does not inherit them.
        CustomProperties::PropertyMap values = properties->takeObjectProperties(ProjectArrays::Fixture, fixtureId);
        if (!values.empty()) {
            auto& stored = m_customValues[fixtureId];
            // insert does not overwrite, so a value already kept for this fixture wins over a
            // later one.
            stored.insert(values.begin(), values.end());
        }
    }
}

void FixtureRemover::removeEmptyDefaultGroups(TimelineBuilder::Operations& operations)
{
    // A set, so a group reached through two model keys is removed once. A default group that still
    // has members stays.
    std::set<std::uint32_t> empty;
    for (const std::uint32_t key : m_modelKeys) {
        const std::uint32_t groupId = UsageTracker::getDefaultGroupOfFixtureModel(key);
        if (groupId == 0xFFFFFFFFu)
            continue;
        const Archive::ConstObjectPtr<Group> group(Archive::getFromContext(Group::_getArrayId(), groupId));
        if (group && group->getMembers().empty())
            empty.insert(groupId);
    }
    if (empty.empty())
        return;
    std::vector<GroupRemoval> records;
    prepareGroupRemovals(empty, records);
    // Rows removed along with the groups go into the same m_timelines record as those of the
    // fixtures, so one call in restore() brings back both.
    removeGroups(records, m_timelines, operations);
    for (GroupRemoval& record : records)
        m_groups.push_back(std::move(record));
}

void FixtureRemover::removeOrphanModels()
{
    // Works on a copy because removeOrphanFixtureModels clears the bits of models still in use,
    // while m_modelMask goes on listing the models noted so far.
    Pellin::Bitvector mask = m_modelMask;
    removeOrphanFixtureModels(mask, m_models);
}

void FixtureRemover::restore(TimelineBuilder::Operations& operations)
{
    // Models and groups come first: the fixtures name their model by id, and restoreGroupMembers
    // further down needs the groups to be there again. The fixture, element and instance lists
    // stay filled, so clear() is due before the object is used for another removal.
    restoreFixtureModels(m_models);
    restoreGroups(m_groups, nullptr, operations);
    for (const Archive::PointerBase& fixture : m_fixtures)
        restoreFixtureObject(fixture);
    for (const Archive::PointerBase& element : m_elements)
        Archive::restoreObject(ProjectArrays::FixtureElement, element, Archive::NO_ID);
    for (const Archive::PointerBase& instance : m_instances)
        restoreFixtureInstanceObject(instance);
    restoreRowKeyInTimelines(m_timelines, operations);
    restoreGroupMembers(m_groupMembers, operations);
    restoreScenes(operations);
    for (const Archive::PointerBase& record : m_ballastRecords)
        Archive::restoreObject(ProjectArrays::DaliCommissionedBallasts, record, Archive::NO_ID);
    // Runs after the removed records are back, since their entries are written here too and
    // editObject needs an object to edit.
    for (const auto& [universeId, entries] : m_ballastEntries)
        if (const auto edited = Archive::editObject<DaliCommissionedBallasts>(Archive::ObjectId(universeId)))
            edited->setEntries(entries);
    if (!m_customValues.empty()) {
        if (const auto properties = Archive::editObject<CustomProperties>(CustomPropertiesId)) {
            for (const auto& [fixtureId, values] : m_customValues)
                properties->setObjectProperties(ProjectArrays::Fixture, fixtureId, values);
        }
    }
}

void FixtureRemover::clear()
{
    // The base class keeps state of its own, which has to go together with the lists below.
    FixtureCleaner::clear();
    m_fixtures.clear();
    m_elements.clear();
    m_instances.clear();
    m_customValues.clear();
    m_modelKeys.clear();
    // Unsets the bits without shrinking the mask, so the next removal can use its size again.
    m_modelMask.reset();
    m_models.clear();
    m_groupMembers.clear();
    m_groups.clear();
    m_timelines.clear();
    m_ballastRecords.clear();
    m_ballastEntries.clear();
}

} // namespace TarnelOperations
