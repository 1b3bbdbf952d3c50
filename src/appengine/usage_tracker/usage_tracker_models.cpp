// Fixture models by key and UUID, the automatic group of each model key, and
// the pixture containers: their entry numbers per container, both ways, and
// their pixture groups by container and by entry.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"

#include <algorithm>

namespace UsageTracker {

using namespace UsageRecords;
using namespace Lookup;

namespace {

// Entries of this model class are counted apart from the rest: defaultGroupCounter sends them to
// defaultGroupCount9, which hasDaliDefaultGroups tests.
constexpr std::int32_t DaliModelClass = 9;
// The largest value the 24 entry bits of a pixture key can hold. It is set aside to mean no entry,
// so real entries run from 0 to 0xFFFFFE.
constexpr std::uint32_t NoEntry = 0xFFFFFFu;

// A pixture key holds the container in its low 8 bits and the entry in the 24 bits above. Key
// 0x0503 gives container 3 and entry 5. The container value 0xFF stands for none and becomes NoId,
// so usable containers run from 0 to 254.
std::uint32_t containerOfKey(std::uint32_t pixtureKey)
{
    const std::uint32_t container = pixtureKey & 0xFFu;
    return container == 0xFFu ? NoId : container;
}

// The shift drops the container byte. Key 0xFFFFFF03 has container 3 but no entry, and answers
// NoId.
std::uint32_t entryOfKey(std::uint32_t pixtureKey)
{
    const std::uint32_t entry = pixtureKey >> 8;
    return entry == NoEntry ? NoId : entry;
}

// Hands out a reference, so adding and removing a default group share one choice of counter. If
// the two chose differently, the counts would drift away from the entries.
std::uint64_t& defaultGroupCounter(GroupUsage& record, std::int32_t modelClass)
{
    return modelClass == DaliModelClass ? record.defaultGroupCount9 : record.defaultGroupCount;
}

// Keeps groupsByPixture free of empty sets: taking away a pixture's last group drops its map entry
// as well.
void setGroupOfPixture(PixtureGroupUsage& record, std::uint32_t pixtureKey, std::uint32_t group, bool add)
{
    if (add) {
        record.groupsByPixture[pixtureKey].insert(group);
        return;
    }
    // Uses find rather than operator[], so that removing a group from an unknown pixture does not
    // make an entry for it.
    const auto it = record.groupsByPixture.find(pixtureKey);
    if (it == record.groupsByPixture.end())
        return;
    it->second.erase(group);
    if (it->second.empty())
        record.groupsByPixture.erase(it);
}

// Works from the member list the group has at the time of the call. When a group is being removed,
// its members must still be in the object, or their links stay behind in groupsByPixture.
void setGroupEntries(const PixtureGroup& group, bool add)
{
    auto record = editRecord<PixtureGroupUsage>();
    if (!record)
        return;
    const auto container = static_cast<std::uint32_t>(group.getContainerId());
    const auto id = static_cast<std::uint32_t>(group.getObjectId());
    for (std::uint32_t entry : group.getMembers())
        setGroupOfPixture(*record, pixtureKey(entry, container), id, add);
}

// Steps by user number within one container, since each container has an index of its own. It
// reads the committed record, while getPixtureNumber and getPixtureByNumber read the current one.
std::uint32_t stepPixture(std::uint32_t key, bool forward)
{
    const std::uint32_t container = containerOfKey(key);
    const auto record = committedRecord<PixtureUsage>();
    if (!record || container == NoId)
        return NoId;
    const auto it = record->entryNumberIndex.find(container);
    if (it == record->entryNumberIndex.end())
        return NoId;
    return forward ? it->second.next(entryOfKey(key)) : it->second.previous(entryOfKey(key));
}

} // namespace

// ---- fixture models ----

std::uint32_t getFixtureModelIdByKeyOrUuid(std::uint32_t modelKey, const QUuid& uuid)
{
    // The key wins. The UUID is tried only when the key finds no model, and a null UUID is not
    // searched for, since it would match a model whose own UUID is null.
    const std::uint32_t byKey = getFixtureModelId(modelKey);
    if (byKey != NoId || uuid.isNull())
        return byKey;
    const auto record = currentRecord<FixtureModelUsage>();
    if (!record)
        return NoId;
    // The search compares UUIDs model by model, so its cost grows with the number of models. The
    // first match ends it.
    for (const FixtureModelEntry& entry : record->models.get<FixtureModelUsage::ById>()) {
        if (entry.uuid == uuid)
            return entry.modelId;
    }
    return NoId;
}

namespace {

// Sort key for the parameter names: the five listed colours come first, in the order of the array
// and whatever their case, and other names share rank 5. "Blue" gives 2 and "Lime" gives 5.
int colourRank(const QString& name)
{
    static const QString ranked[] = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"),
                                     QStringLiteral("amber"), QStringLiteral("white")};
    // The loop bound and the fallback rank both equal the length of the array, so a new colour
    // means changing all three together.
    for (int rank = 0; rank < 5; ++rank) {
        if (name.compare(ranked[rank], Qt::CaseInsensitive) == 0)
            return rank;
    }
    return 5;
}

} // namespace

// The list is small (one entry per distinct name of at most a few hundred
// models), so it is made on each request rather than kept in the record.
std::vector<QString> getColourParameterNames()
{
    std::vector<QString> names;
    const auto record = currentRecord<FixtureModelUsage>();
    if (!record)
        return names;
    for (const FixtureModelEntry& entry : record->models.get<FixtureModelUsage::ById>()) {
        for (const auto& [name, number] : entry.colourParameters) {
            // This comparison is case-sensitive, unlike colourRank, so "Red" and "red" both stay
            // in the list, side by side.
            if (std::find(names.begin(), names.end(), name) != names.end())
                continue;
            const int rank = colourRank(name);
            // Inserting before the first name of a higher rank keeps the list sorted and leaves
            // names of equal rank in the order they were met. If Amber, Lime and Red come in, the
            // list grows from Amber to Amber, Lime and then to Red, Amber, Lime.
            const auto before =
                std::find_if(names.begin(), names.end(), [&](const QString& other) { return colourRank(other) > rank; });
            names.insert(before, name);
        }
    }
    return names;
}

std::uint32_t getModelParameterNumber(std::uint32_t modelId, const QString& name)
{
    // Copies the model's whole parameter map to read one number. For several names of one model,
    // call getModelParameterMap once and look them up there.
    return valueOr(getModelParameterMap(modelId), name);
}

// Returns a copy, so the result outlives the record pointer. A missing record and an unknown model
// both give an empty map, which cannot be told from a model without colour parameters.
std::map<QString, std::uint32_t> getModelParameterMap(std::uint32_t modelId)
{
    const auto record = currentRecord<FixtureModelUsage>();
    if (!record)
        return {};
    const auto& byId = record->models.get<FixtureModelUsage::ById>();
    const auto it = byId.find(modelId);
    return it == byId.end() ? std::map<QString, std::uint32_t>() : it->colourParameters;
}

// ---- default groups ----

void addDefaultGroup(std::uint32_t modelKey, std::uint32_t group)
{
    // Class 0 stands when the model cannot be found, so such an entry is counted with the ordinary
    // ones in defaultGroupCount.
    std::int32_t modelClass = 0;
    const std::uint32_t modelId = getFixtureModelId(modelKey);
    if (modelId != NoId) {
        const Archive::ConstObjectPtr<FixtureModel> model(
            Archive::getFromContext(ProjectArrays::FixtureModel, modelId));
        if (model)
            modelClass = model->getSpec().modelClass;
    }
    auto record = editRecord<GroupUsage>();
    if (!record)
        return;
    // Only an entry that goes in is counted: the counts say how many entries
    // there are, so removing each entry brings them back to 0.
    if (record->defaultGroups.try_emplace(modelKey, GroupUsage::DefaultGroup{group, modelClass}).second)
        ++defaultGroupCounter(*record, modelClass);
}

void removeDefaultGroup(std::uint32_t modelKey)
{
    auto record = editRecord<GroupUsage>();
    if (!record)
        return;
    const auto it = record->defaultGroups.find(modelKey);
    if (it == record->defaultGroups.end())
        return;
    // The class saved when the entry went in picks the counter, so the right one goes down even if
    // the model has since changed or gone. This has to come before the erase, which destroys the
    // entry.
    std::uint64_t& count = defaultGroupCounter(*record, it->second.modelClass);
    // The counter is unsigned: taking 1 from 0 would wrap to a huge value and make the test for
    // default groups answer true.
    if (count > 0)
        --count;
    record->defaultGroups.erase(it);
}

std::uint32_t getDefaultGroupOfFixtureModel(std::uint32_t modelKey)
{
    const auto record = currentRecord<GroupUsage>();
    if (!record)
        return NoId;
    const auto it = record->defaultGroups.find(modelKey);
    return it == record->defaultGroups.end() ? NoId : it->second.groupId;
}

// Goes through addDefaultGroup, so a model key that already has a group keeps it. To give it
// another group, remove the old entry first.
void setDefaultGroupOfFixtureModel(std::uint32_t modelKey, std::uint32_t group)
{
    addDefaultGroup(modelKey, group);
}

void removeDefaultGroupOfFixtureModel(std::uint32_t modelKey)
{
    removeDefaultGroup(modelKey);
}

// Covers the classes other than DaliModelClass. With nothing but class 9 entries this answers
// false and hasDaliDefaultGroups answers true.
bool hasDefaultGroups()
{
    const auto record = committedRecord<GroupUsage>();
    return record && record->defaultGroupCount != 0;
}

bool hasDaliDefaultGroups()
{
    const auto record = committedRecord<GroupUsage>();
    return record && record->defaultGroupCount9 != 0;
}

// ---- pixtures ----

void addPixtureContainer(const PixtureContainer& container)
{
    // Both pools are made before the first addPixture, because claimPixtureNumber would make a
    // missing pixture pool with DefaultPoolCapacity instead of PixturePoolCapacity. An empty
    // container gets its pools too. The inner block lets go of both records before addPixture
    // opens its own edit.
    const auto id = static_cast<std::uint32_t>(container.getObjectId());
    {
        auto pixtures = editRecord<PixtureUsage>();
        auto groups = editRecord<PixtureGroupUsage>();
        if (!pixtures || !groups)
            return;
        scopedPool(pixtures->numberPools, id, PixturePoolCapacity);
        scopedPool(groups->numberPools, id, DefaultPoolCapacity);
    }
    // A negative index ends the walk, which is why the index is a signed 64-bit value and is cast
    // only inside the loop.
    for (std::int64_t index = container.firstIndex(); index >= 0; index = container.nextIndex(index)) {
        const Pixture& pixture = container.at(index);
        addPixture(pixtureKey(static_cast<std::uint32_t>(index), id), pixture.userNumber, pixture.modelId);
    }
}

void removePixtureContainer(const PixtureContainer& container)
{
    const auto id = static_cast<std::uint32_t>(container.getObjectId());
    // Each pixture is removed singly, although its container's index and pool are erased whole
    // below, because removePixture also takes back the usage recorded for its fixture model.
    for (std::int64_t index = container.firstIndex(); index >= 0; index = container.nextIndex(index)) {
        const Pixture& pixture = container.at(index);
        removePixture(pixtureKey(static_cast<std::uint32_t>(index), id), pixture.userNumber, pixture.modelId);
    }
    if (auto pixtures = editRecord<PixtureUsage>()) {
        pixtures->numberPools.erase(id);
        pixtures->entryNumberIndex.erase(id);
    }
    if (auto groups = editRecord<PixtureGroupUsage>())
        groups->numberPools.erase(id);
}

void addPixture(std::uint32_t key, std::uint32_t number, std::uint32_t modelId)
{
    // A pixture without a model has no usage to record, but its number is still claimed.
    if (modelId != Pixture::NoModel)
        addUsage(ProjectArrays::FixtureModel, modelId, PixtureArrayId, key);
    claimPixtureNumber(number, key);
}

void removePixture(std::uint32_t key, std::uint32_t number, std::uint32_t modelId)
{
    // The model must be the one given to addPixture; with another, the usage recorded for the old
    // model stays.
    if (modelId != Pixture::NoModel)
        removeUsage(ProjectArrays::FixtureModel, modelId, PixtureArrayId, key);
    releasePixtureNumber(number, key);
}

void claimPixtureNumber(std::uint32_t number, std::uint32_t key)
{
    const std::uint32_t container = containerOfKey(key);
    if (container == NoId)
        return;
    auto record = editRecord<PixtureUsage>();
    if (!record)
        return;
    // Number 0 and a key without an entry stay out of the index, so getPixtureByNumber does not
    // find them. The claim on the pool below is made either way.
    if (const std::uint32_t entry = entryOfKey(key); entry != NoId && number != 0)
        record->entryNumberIndex[container].insert(entry, number);
    scopedPool(record->numberPools, container, DefaultPoolCapacity).claim(number, false);
}

void releasePixtureNumber(std::uint32_t number, std::uint32_t key)
{
    const std::uint32_t container = containerOfKey(key);
    if (container == NoId)
        return;
    auto record = editRecord<PixtureUsage>();
    if (!record)
        return;
    // The index is cleared by entry and the pool by number, so the caller must pass the pair that
    // was claimed. A missing index or pool is not made here.
    if (const auto it = record->entryNumberIndex.find(container); it != record->entryNumberIndex.end())
        it->second.erase(entryOfKey(key));
    if (const auto pool = record->numberPools.find(container); pool != record->numberPools.end())
        pool->second.edit().release(number);
}

std::uint32_t getPixtureByNumber(std::uint32_t number, std::uint32_t container)
{
    const auto record = currentRecord<PixtureUsage>();
    if (!record)
        return NoId;
    const auto it = record->entryNumberIndex.find(container);
    if (it == record->entryNumberIndex.end())
        return NoId;
    // The index holds bare entries, so a hit is joined with the container again to form a key.
    // NoId is caught first because it is not an entry that can be packed.
    const std::uint32_t entry = it->second.objectOf(number);
    return entry == NoId ? NoId : pixtureKey(entry, container);
}

std::uint32_t getPixtureNumber(std::uint32_t key)
{
    const auto record = currentRecord<PixtureUsage>();
    if (!record)
        return NoId;
    // A key without a container looks under NoId and finds nothing, since claimPixtureNumber files
    // no index there.
    const auto it = record->entryNumberIndex.find(containerOfKey(key));
    return it == record->entryNumberIndex.end() ? NoId : it->second.numberOf(entryOfKey(key));
}

std::uint32_t getNextPixture(std::uint32_t key)
{
    return stepPixture(key, true);
}

std::uint32_t getPreviousPixture(std::uint32_t key)
{
    return stepPixture(key, false);
}

// ---- pixture groups ----

void addPixtureGroup(const PixtureGroup& group)
{
    const auto container = static_cast<std::uint32_t>(group.getContainerId());
    const auto id = static_cast<std::uint32_t>(group.getObjectId());
    // The record is let go at the end of this block, before setGroupEntries opens it for its own
    // edit. If the container has no group pool yet, the claim makes one.
    if (auto record = editRecord<PixtureGroupUsage>()) {
        scopedPool(record->numberPools, container, DefaultPoolCapacity).claim(group.getUserId().userNumber, true);
        record->groupsByContainer[container].insert(id);
    }
    setGroupEntries(group, true);
}

void addPixtureGroupEntries(const PixtureGroup& group)
{
    // Files the group and its members but claims no user number; addPixtureGroup does that as
    // well.
    if (auto record = editRecord<PixtureGroupUsage>())
        record->groupsByContainer[static_cast<std::uint32_t>(group.getContainerId())].insert(
            static_cast<std::uint32_t>(group.getObjectId()));
    setGroupEntries(group, true);
}

void removePixtureGroup(const PixtureGroup& group)
{
    const auto container = static_cast<std::uint32_t>(group.getContainerId());
    const auto id = static_cast<std::uint32_t>(group.getObjectId());
    if (auto record = editRecord<PixtureGroupUsage>()) {
        if (const auto pool = record->numberPools.find(container); pool != record->numberPools.end())
            pool->second.edit().release(group.getUserId().userNumber);
        // The container's set may stay behind empty. Readers get an empty set with or without it.
        if (const auto it = record->groupsByContainer.find(container); it != record->groupsByContainer.end())
            it->second.erase(id);
    }
    setGroupEntries(group, false);
}

void setPixtureGroupEntry(std::uint32_t key, std::uint32_t group, bool add)
{
    if (auto record = editRecord<PixtureGroupUsage>())
        setGroupOfPixture(*record, key, group, add);
}

void setPixtureGroupEntries(std::uint32_t container, const std::vector<std::uint32_t>& entries, std::uint32_t group,
                            bool add)
{
    auto record = editRecord<PixtureGroupUsage>();
    if (!record)
        return;
    // One open record serves the whole list, where calling setPixtureGroupEntry in a loop would
    // open it anew for each entry.
    for (std::uint32_t entry : entries)
        setGroupOfPixture(*record, pixtureKey(entry, container), group, add);
}

void setPixtureGroupEntryBits(std::uint32_t container, const IdBits& entries, std::uint32_t group, bool add)
{
    auto record = editRecord<PixtureGroupUsage>();
    if (!record)
        return;
    // The bit position is the entry number, so bit 5 with container 3 stands for key 0x0503. An
    // empty set does nothing.
    for (std::size_t entry = entries.find_first(); entry != IdBits::npos; entry = entries.find_next(entry))
        setGroupOfPixture(*record, pixtureKey(static_cast<std::uint32_t>(entry), container), group, add);
}

IdSet getPixtureGroupsOfContainer(std::uint32_t container)
{
    const auto record = currentRecord<PixtureGroupUsage>();
    return record ? copyOr(record->groupsByContainer, container) : IdSet();
}

IdSet getPixtureGroupsOfPixture(std::uint32_t key)
{
    const auto record = currentRecord<PixtureGroupUsage>();
    return record ? copyOr(record->groupsByPixture, key) : IdSet();
}

} // namespace UsageTracker
