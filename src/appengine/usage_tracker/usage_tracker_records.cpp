// The small records: folders, composition and adjustment owners, touch
// interface tables, trigger controller references, IO-module UUIDs, DMX
// recording identifiers, text slots, the active integration, and the small
// fixture, model, group, sampler, layout, tag and device lookups.

#include "appengine/usage_tracker/usage_tracker.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/core/gui_feature_ids.h"
#include "model/interfaces/interface_control.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"

namespace UsageTracker {

using namespace UsageRecords;
using Lookup::valueOr;

namespace {

using FolderMap = std::map<std::uint32_t, std::uint32_t>;

// Keeps the array and object ids and leaves out the leading field, which addBackgroundElementOwner
// fills with 0.
ObjectRef refOf(const DatabaseObjectRef& ref)
{
    return {ref.arrayId, ref.objectId};
}

// The member pointer selects which of the record's folder maps to read, so the five kinds of
// object share one implementation. NoId stands both for an object without a folder and for a
// record that is not available.
std::uint32_t getFolder(FolderMap ObjectFolderUsage::*member, std::uint32_t object)
{
    const auto record = currentRecord<ObjectFolderUsage>();
    return record ? valueOr(record.get()->*member, object) : NoId;
}

// Assigns, so a new folder replaces the earlier one and moving an object needs no removal first.
void setFolder(FolderMap ObjectFolderUsage::*member, std::uint32_t object, std::uint32_t folder)
{
    if (auto record = editRecord<ObjectFolderUsage>())
        (record.get()->*member)[object] = folder;
}

void removeFolder(FolderMap ObjectFolderUsage::*member, std::uint32_t object)
{
    if (auto record = editRecord<ObjectFolderUsage>())
        (record.get()->*member).erase(object);
}

// Returns a copy and uses find, so asking about an unknown owner does not create an entry for it.
template <class Record>
IdSet ownedSet(std::map<std::uint32_t, IdSet> Record::*member, std::uint32_t owner)
{
    const auto record = currentRecord<Record>();
    if (!record)
        return {};
    const auto& map = record.get()->*member;
    const auto it = map.find(owner);
    return it == map.end() ? IdSet{} : it->second;
}

// Adds or removes one object in the set of one owner. Other owners are not touched, so changing an
// owner takes two calls: one with add false for the old owner and one with add true for the new.
// After the last removal an empty set stays in the map, which ownedSet reports just like an
// unknown owner.
template <class Record>
void setOwned(std::map<std::uint32_t, IdSet> Record::*member, std::uint32_t object, std::uint32_t owner, bool add)
{
    auto record = editRecord<Record>();
    if (!record)
        return;
    IdSet& set = (record.get()->*member)[owner];
    if (add)
        set.insert(object);
    else
        set.erase(object);
}

// Controller references: real controllers and -4 are recorded.
constexpr std::int32_t NetworkPrimary = -4;

// Controller numbers from 0 up count towards the trigger controller feature. Of the negative ones,
// -4 is recorded without being counted, and the rest are ignored.
bool isRealController(std::int32_t controller)
{
    return controller >= 0;
}

// Maps a kind to its table: 16 to triggers and 18 to actions. Null for other kinds makes writers
// store nothing and readers return an empty set. A new kind needs a branch here.
std::map<std::uint32_t, IdSet>* targetsOf(TriggerUsage& record, std::uint32_t kind)
{
    if (kind == 16)
        return &record.triggersByController;
    if (kind == 18)
        return &record.actionsByController;
    return nullptr;
}

// The cast lets both overloads share one table of kinds. It changes nothing in the record, and the
// result is const again.
const std::map<std::uint32_t, IdSet>* targetsOf(const TriggerUsage& record, std::uint32_t kind)
{
    return targetsOf(const_cast<TriggerUsage&>(record), kind);
}

// Accepts null so that the result of targetsOf can be passed straight in.
IdSet copyOf(const std::map<std::uint32_t, IdSet>* map, std::uint32_t key)
{
    if (!map)
        return {};
    const auto it = map->find(key);
    return it == map->end() ? IdSet{} : it->second;
}

const QUuid pixLiteModule(QStringLiteral("{6d6fb1da-ee67-4a44-8b7c-c32cf85feae4}"));

} // namespace

// ---- folders ----

std::uint32_t getPresetFolder(std::uint32_t object) { return getFolder(&ObjectFolderUsage::presetFolders, object); }
std::uint32_t getDmxRecordingFolder(std::uint32_t object)
{
    return getFolder(&ObjectFolderUsage::dmxRecordingFolders, object);
}
std::uint32_t getMediaClipFolder(std::uint32_t object)
{
    return getFolder(&ObjectFolderUsage::folderOfMediaClip, object);
}
std::uint32_t getSpareFolder(std::uint32_t object) { return getFolder(&ObjectFolderUsage::spareFolders, object); }
std::uint32_t getStaticSceneFolder(std::uint32_t object)
{
    return getFolder(&ObjectFolderUsage::folderOfStaticScene, object);
}
void setPresetFolder(std::uint32_t object, std::uint32_t folder)
{
    setFolder(&ObjectFolderUsage::presetFolders, object, folder);
}
void setDmxRecordingFolder(std::uint32_t object, std::uint32_t folder)
{
    setFolder(&ObjectFolderUsage::dmxRecordingFolders, object, folder);
}
void setMediaClipFolder(std::uint32_t object, std::uint32_t folder)
{
    setFolder(&ObjectFolderUsage::folderOfMediaClip, object, folder);
}
void setSpareFolder(std::uint32_t object, std::uint32_t folder)
{
    setFolder(&ObjectFolderUsage::spareFolders, object, folder);
}
void setStaticSceneFolder(std::uint32_t object, std::uint32_t folder)
{
    setFolder(&ObjectFolderUsage::folderOfStaticScene, object, folder);
}
void removePresetFolder(std::uint32_t object) { removeFolder(&ObjectFolderUsage::presetFolders, object); }
void removeDmxRecordingFolder(std::uint32_t object) { removeFolder(&ObjectFolderUsage::dmxRecordingFolders, object); }
void removeMediaClipFolder(std::uint32_t object) { removeFolder(&ObjectFolderUsage::folderOfMediaClip, object); }
void removeSpareFolder(std::uint32_t object) { removeFolder(&ObjectFolderUsage::spareFolders, object); }
void removeStaticSceneFolder(std::uint32_t object) { removeFolder(&ObjectFolderUsage::folderOfStaticScene, object); }
// Despite the general name, these three work on media clips alone and share the map of the media
// clip functions above.
std::uint32_t getObjectFolder(std::uint32_t mediaClip) { return getMediaClipFolder(mediaClip); }
void setObjectFolder(std::uint32_t mediaClip, std::uint32_t folder) { setMediaClipFolder(mediaClip, folder); }
void removeObjectFolder(std::uint32_t mediaClip) { removeMediaClipFolder(mediaClip); }

// ---- compositions and adjustments ----

IdSet getCompositionsOfOwner(std::uint32_t owner)
{
    return ownedSet(&CompositionUsage::compositionsOfTarget, owner);
}

IdSet getAdjustmentsOfOwner(std::uint32_t owner)
{
    return ownedSet(&AdjustmentUsage::adjustmentsByOwner, owner);
}

// The composition is the member and the owner is the key. Both are plain ids of the same type, so
// swapping them would compile and file the entry the wrong way round.
void setCompositionOwner(std::uint32_t composition, std::uint32_t owner, bool add)
{
    setOwned(&CompositionUsage::compositionsOfTarget, composition, owner, add);
}

void setAdjustmentOwner(std::uint32_t adjustment, std::uint32_t owner, bool add)
{
    setOwned(&AdjustmentUsage::adjustmentsByOwner, adjustment, owner, add);
}

// ---- touch-interface configurations ----

void addControlStateValues(std::uint32_t configuration, const InterfaceControl& control)
{
    auto record = editRecord<InterfaceControlUsage>();
    if (!record)
        return;
    // States 1 to 3 are indexed, and a state without a value is skipped. try_emplace keeps the
    // first entry for a value: if states 1 and 3 both use byte 5, looking up 5 gives state 1.
    for (std::uint8_t state = 1; state <= 3; ++state) {
        const std::uint8_t value = control.valueByte(static_cast<ControlState>(state));
        if (value != InterfaceControl::NoValueByte)
            record->controlByStateValue.try_emplace({configuration, value}, control.getObjectId(), state);
    }
}

// The keys are rebuilt from the control's present value bytes. Call this before those bytes
// change, or the old entries are not found.
void removeControlStateValues(std::uint32_t configuration, const InterfaceControl& control)
{
    auto record = editRecord<InterfaceControlUsage>();
    if (!record)
        return;
    for (std::uint8_t state = 1; state <= 3; ++state) {
        const std::uint8_t value = control.valueByte(static_cast<ControlState>(state));
        if (value != InterfaceControl::NoValueByte)
            record->controlByStateValue.erase({configuration, value});
    }
}

// Does not replace an existing entry. To give a value to another control, call
// removeControlStateValue first.
void setControlStateValue(std::uint32_t configuration, std::uint8_t value, std::uint32_t control, std::uint8_t state)
{
    if (auto record = editRecord<InterfaceControlUsage>())
        record->controlByStateValue.try_emplace({configuration, value}, control, state);
}

void removeControlStateValue(std::uint32_t configuration, std::uint8_t value)
{
    if (auto record = editRecord<InterfaceControlUsage>())
        record->controlByStateValue.erase({configuration, value});
}

// Returns the control and its state. A miss gives NoId with state 0, which addControlStateValues
// does not record for a control.
std::pair<std::uint32_t, std::uint8_t> findControlByStateValue(std::uint32_t configuration, std::uint8_t value)
{
    const std::pair<std::uint32_t, std::uint8_t> none{NoId, 0};
    const auto record = currentRecord<InterfaceControlUsage>();
    return record ? valueOr(record->controlByStateValue, std::pair{configuration, value}, none) : none;
}

// Several controls may share one text in a configuration, so the key leads to a set. When a text
// changes, the control must be removed under the old text and added under the new one.
void addControlText(std::uint32_t configuration, const QString& text, std::uint32_t control)
{
    if (auto record = editRecord<InterfaceControlUsage>())
        record->controlsByText[{configuration, text}].insert(control);
}

void removeControlText(std::uint32_t configuration, const QString& text, std::uint32_t control)
{
    auto record = editRecord<InterfaceControlUsage>();
    if (!record)
        return;
    const auto it = record->controlsByText.find({configuration, text});
    if (it == record->controlsByText.end())
        return;
    it->second.erase(control);
    // Dropping the empty set keeps texts no longer in use from piling up as keys that
    // getControlsOfConfiguration would have to step over.
    if (it->second.empty())
        record->controlsByText.erase(it);
}

IdSet getControlsByText(std::uint32_t configuration, const QString& text)
{
    const auto record = currentRecord<InterfaceControlUsage>();
    if (!record)
        return {};
    const auto it = record->controlsByText.find({configuration, text});
    return it == record->controlsByText.end() ? IdSet{} : it->second;
}

// Answers from the text index, so a control appears if addControlText recorded it, and once even
// if it is filed under several texts.
IdSet getControlsOfConfiguration(std::uint32_t configuration)
{
    IdSet controls;
    const auto record = currentRecord<InterfaceControlUsage>();
    if (!record)
        return controls;
    // The keys of one configuration are adjacent, from the empty text on.
    for (auto it = record->controlsByText.lower_bound({configuration, QString()});
         it != record->controlsByText.end() && it->first.first == configuration; ++it)
        controls.insert(it->second.begin(), it->second.end());
    return controls;
}

// The switcher is the owner and the page the member, so a page added twice still counts once in
// getSwitcherPageCount.
void setSwitcherPage(std::uint32_t switcher, std::uint32_t page, bool add)
{
    setOwned(&InterfaceControlUsage::pagesBySwitcher, page, switcher, add);
}

IdSet getSwitcherPages(std::uint32_t switcher)
{
    return ownedSet(&InterfaceControlUsage::pagesBySwitcher, switcher);
}

std::uint32_t getSwitcherPageCount(std::uint32_t switcher)
{
    return static_cast<std::uint32_t>(getSwitcherPages(switcher).size());
}

// The first configuration recorded for an entry stays. Rebinding the entry takes a call to
// removeConfigurationOfSlotEntry before this one.
void setConfigurationOfSlotEntry(std::uint32_t entry, std::uint32_t configuration)
{
    if (auto record = editRecord<InterfaceControlUsage>())
        record->configurationBySlotEntry.try_emplace(entry, configuration);
}

void removeConfigurationOfSlotEntry(std::uint32_t entry)
{
    if (auto record = editRecord<InterfaceControlUsage>())
        record->configurationBySlotEntry.erase(entry);
}

std::uint32_t getConfigurationOfSlotEntry(std::uint32_t entry)
{
    const auto record = currentRecord<InterfaceControlUsage>();
    return record ? valueOr(record->configurationBySlotEntry, entry) : NoId;
}

// ---- triggers and actions ----

void addControllerTargets(std::int32_t controller, std::uint32_t kind, const IdSet& ids)
{
    if (isRealController(controller)) {
        // One feature use is counted per id, to match removeControllerTarget, which gives back one
        // per call. Adding three ids to controller 2 counts three uses, and removing them one at a
        // time returns all three. An id passed again would be counted again although the set holds
        // it once, so pass new ids.
        for (std::size_t i = 0; i < ids.size(); ++i)
            addGuiFeatureUse(GuiFeatureIds::TriggerControllerEdit);
    } else if (controller != NetworkPrimary) {
        return;
    }
    auto record = editRecord<TriggerUsage>();
    if (!record)
        return;
    // The signed number is cast to form the key, so -4 is stored under 4294967292. The lookups and
    // removals use the same cast and have to keep doing so.
    if (auto* map = targetsOf(*record, kind))
        (*map)[static_cast<std::uint32_t>(controller)].insert(ids.begin(), ids.end());
}

void addControllerTarget(std::int32_t controller, std::uint32_t kind, std::uint32_t id)
{
    addControllerTargets(controller, kind, IdSet{id});
}

// The feature use is given back without checking that the id was recorded, so each call must match
// an earlier add with the same controller.
void removeControllerTarget(std::int32_t controller, std::uint32_t kind, std::uint32_t id)
{
    if (isRealController(controller))
        removeGuiFeatureUse(GuiFeatureIds::TriggerControllerEdit);
    else if (controller != NetworkPrimary)
        return;
    auto record = editRecord<TriggerUsage>();
    if (!record)
        return;
    if (auto* map = targetsOf(*record, kind))
        (*map)[static_cast<std::uint32_t>(controller)].erase(id);
}

// A trigger's second controller has its own table, apart from the one addControllerTargets fills.
// A trigger with real controllers in both roles therefore counts two feature uses.
void addSecondControllerTarget(std::int32_t controller, std::uint32_t trigger)
{
    if (isRealController(controller))
        addGuiFeatureUse(GuiFeatureIds::TriggerControllerEdit);
    else if (controller != NetworkPrimary)
        return;
    if (auto record = editRecord<TriggerUsage>())
        record->triggersBySecondController[static_cast<std::uint32_t>(controller)].insert(trigger);
}

void removeSecondControllerTarget(std::int32_t controller, std::uint32_t trigger)
{
    if (isRealController(controller))
        removeGuiFeatureUse(GuiFeatureIds::TriggerControllerEdit);
    else if (controller != NetworkPrimary)
        return;
    if (auto record = editRecord<TriggerUsage>())
        record->triggersBySecondController[static_cast<std::uint32_t>(controller)].erase(trigger);
}

// An unknown kind, a controller without entries and an unavailable record all give an empty set.
IdSet getControllerTargets(std::int32_t controller, std::uint32_t kind)
{
    const auto record = currentRecord<TriggerUsage>();
    return record ? copyOf(targetsOf(*record, kind), static_cast<std::uint32_t>(controller)) : IdSet{};
}

IdSet getSecondControllerTargets(std::int32_t controller)
{
    const auto record = currentRecord<TriggerUsage>();
    return record ? copyOf(&record->triggersBySecondController, static_cast<std::uint32_t>(controller)) : IdSet{};
}

// ---- IO modules, DMX recordings, text slots ----

void setModuleUuid(std::uint32_t module, const QUuid& uuid)
{
    auto record = editRecord<IoModuleUsage>();
    if (!record)
        return;
    // Assigns, so the latest module recorded for a UUID wins. Recording identifiers behave the
    // other way round and keep the first.
    record->moduleByUuid[uuid] = module;
    // The feature is counted on every call with this UUID, even when the map entry was already
    // there. removeModuleUuid gives one use back per call, so the two must be called in pairs.
    if (uuid == pixLiteModule)
        addGuiFeatureUse(GuiFeatureIds::AdvatekPixLite);
}

void removeModuleUuid(const QUuid& uuid)
{
    auto record = editRecord<IoModuleUsage>();
    if (!record)
        return;
    record->moduleByUuid.erase(uuid);
    if (uuid == pixLiteModule)
        removeGuiFeatureUse(GuiFeatureIds::AdvatekPixLite);
}

std::uint32_t findModuleByUuid(const QUuid& uuid)
{
    const auto record = currentRecord<IoModuleUsage>();
    return record ? valueOr(record->moduleByUuid, uuid) : NoId;
}

// True if the module's own number pool has room left: with a capacity of 8, 7 used numbers give
// true and 8 give false. A module without a pool gives false as well.
bool hasFreeInstanceNumber(std::uint32_t module)
{
    const auto record = currentRecord<IoMInstanceUsage>();
    if (!record)
        return false;
    const FreeUserNumbers* pool = findScopedPool(record->numberPools, module);
    return pool && pool->usedCount != pool->capacity;
}

// If the identifier is already taken, the earlier recording keeps it and the call has no effect.
// There is no return value to tell the caller so; isRecordingIdentifierUsed can be asked
// beforehand.
void setRecordingIdentifier(const QUuid& identifier, std::uint32_t recording)
{
    if (auto record = editRecord<DmxRecordingUsage>())
        record->recordingByIdentifier.try_emplace(identifier, recording);
}

void removeRecordingIdentifier(const QUuid& identifier)
{
    if (auto record = editRecord<DmxRecordingUsage>())
        record->recordingByIdentifier.erase(identifier);
}

bool isRecordingIdentifierUsed(const QUuid& identifier)
{
    const auto record = currentRecord<DmxRecordingUsage>();
    return record && record->recordingByIdentifier.count(identifier) != 0;
}

// Reads through committedRecord, whereas isRecordingIdentifierUsed reads through currentRecord, so
// do not rely on the two agreeing while an edit is under way.
std::uint32_t findRecordingByIdentifier(const QUuid& identifier)
{
    const auto record = committedRecord<DmxRecordingUsage>();
    return record ? valueOr(record->recordingByIdentifier, identifier) : NoId;
}

// Keeps a use count per slot name. After two adds, one removal leaves a count of 1 and the slot
// still in use; the second removal erases the entry. Removing an unknown slot does nothing.
void countTextSlot(const QString& slot, bool add)
{
    auto record = editRecord<TextSlotUsage>();
    if (!record)
        return;
    auto& counts = record->slotUseCounts;
    if (add) {
        ++counts[slot];
        return;
    }
    const auto it = counts.find(slot);
    if (it == counts.end())
        return;
    // Erasing at 1 avoids storing a zero and keeps the count from going below it.
    if (it->second <= 1)
        counts.erase(it);
    else
        --it->second;
}

bool isTextSlotUsed(const QString& slot)
{
    const auto record = currentRecord<TextSlotUsage>();
    if (!record)
        return false;
    const auto it = record->slotUseCounts.find(slot);
    return it != record->slotUseCounts.end() && it->second != 0;
}

// ---- integration ----

void setActiveIntegration(std::uint32_t kind)
{
    // There is a single value for the whole record, so setting one integration replaces the one
    // before.
    if (auto record = editRecord<IntegrationUsage>())
        record->activeIntegration = kind;
}

std::uint32_t getActiveIntegration()
{
    const auto record = committedRecord<IntegrationUsage>();
    return record ? record->activeIntegration : IntegrationUsage::NoIntegration;
}

// ---- fixtures, models, groups, samplers ----

std::uint32_t getFixtureByRdmUid(std::uint64_t uid)
{
    const auto record = committedRecord<FixtureUsage>();
    return record ? record->fixtureOfRdmUid(uid) : NoId;
}

// Spreads one fixture over several records: its user number, its RDM UIDs, the use of its model
// and, for a DALI fixture, a feature use. removeFixture undoes the same steps, so a step added
// here needs its counterpart there.
void addFixture(const Fixture& fixture)
{
    const auto id = static_cast<std::uint32_t>(fixture.getObjectId());
    claimUserNumber(2, fixture.getUserId().userNumber, true, id);
    if (auto record = editRecord<FixtureUsage>()) {
        for (std::uint64_t uid : fixture.getRdmUids())
            record->setRdmUid(uid, id);
    }
    addUsage(34, static_cast<std::uint32_t>(fixture.getModelId()), 2, id);
    if (fixture.getDaliColourKind() != Fixture::NotDali)
        addGuiFeatureUse(GuiFeatureIds::Dali);
}

// What to undo is read from the fixture passed in, not from the records. The object must still
// have the user number, UIDs, model and DALI kind it had when added, or the counts and entries of
// the old values stay behind.
void removeFixture(const Fixture& fixture)
{
    const auto id = static_cast<std::uint32_t>(fixture.getObjectId());
    releaseUserNumber(2, fixture.getUserId().userNumber, id);
    if (auto record = editRecord<FixtureUsage>()) {
        // The id goes along with the UID, so the record knows which fixture is giving it up.
        for (std::uint64_t uid : fixture.getRdmUids())
            record->eraseRdmUid(uid, id);
    }
    removeUsage(34, static_cast<std::uint32_t>(fixture.getModelId()), 2, id);
    if (fixture.getDaliColourKind() != Fixture::NotDali)
        removeGuiFeatureUse(GuiFeatureIds::Dali);
}

void addFixtureModel(const FixtureModel& model)
{
    auto record = editRecord<FixtureModelUsage>();
    if (!record)
        return;
    // The entry is filled completely before the insert, since the container indexes it by its
    // contents. Its flag for named components is stored so that removal can later rely on it.
    FixtureModelEntry entry;
    entry.key = model.getSpec().key.getWord();
    entry.modelId = model.getObjectId();
    entry.uuid = model.getSpec().uuid;
    // The model's named colour tables are its named components and its colour parameters.
    entry.hasNamedComponents = !model.getHueTables().empty();
    // If two tables have the same name, the first one's id is kept.
    for (const HueTable& table : model.getHueTables())
        entry.colourParameters.try_emplace(table.name, table.id);
    // A second entry of one model id is refused.
    if (record->models.insert(entry).second && entry.hasNamedComponents)
        addGuiFeatureUse(GuiFeatureIds::NamedColourComponents);
}

// Finds the entry by the model's key, not by its object id. When no entry matches, the feature
// count is left alone too.
void removeFixtureModel(const FixtureModel& model)
{
    auto record = editRecord<FixtureModelUsage>();
    if (!record)
        return;
    auto& byKey = record->models.get<FixtureModelUsage::ByKey>();
    const auto it = byKey.find(model.getSpec().key.getWord());
    if (it == byKey.end())
        return;
    // The flag is copied before the erase, which invalidates the iterator. It comes from the
    // stored entry, not from the model, so the feature count stays balanced even if the model's
    // colour tables changed after it was added.
    const bool named = it->hasNamedComponents;
    byKey.erase(it);
    if (named)
        removeGuiFeatureUse(GuiFeatureIds::NamedColourComponents);
}

std::uint32_t getFixtureModelId(std::uint32_t modelKey)
{
    const auto record = currentRecord<FixtureModelUsage>();
    return record ? record->modelIdOfKey(modelKey) : NoId;
}

ObjectRef getFixtureSamplerOwner(std::uint32_t sampler)
{
    const auto record = currentRecord<FixtureSamplerUsage>();
    return record ? valueOr(record->samplerOwners, sampler, ObjectRef{}) : ObjectRef{};
}

// Assigns, so a later owner replaces an earlier one. NoId is ignored, which lets addSpace pass on
// a space's sampler without testing whether it has one.
void setFixtureSamplerOwner(std::uint32_t sampler, ObjectRef owner)
{
    if (sampler == NoId)
        return;
    if (auto record = editRecord<FixtureSamplerUsage>())
        record->samplerOwners[sampler] = owner;
}

void removeFixtureSamplerOwner(std::uint32_t sampler)
{
    if (sampler == NoId)
        return;
    if (auto record = editRecord<FixtureSamplerUsage>())
        record->samplerOwners.erase(sampler);
}

// ---- layouts, tags, devices ----

void addBackgroundElementOwner(std::uint32_t element, std::uint32_t array, std::uint32_t object)
{
    // The first owner stays, unlike with samplers. A change of owner needs
    // removeBackgroundElementOwner first.
    if (auto record = editRecord<LayoutUsage>())
        record->backgroundElementOwners.try_emplace(element, DatabaseObjectRef{0, array, object});
}

void removeBackgroundElementOwner(std::uint32_t element)
{
    if (auto record = editRecord<LayoutUsage>())
        record->backgroundElementOwners.erase(element);
}

ObjectRef getBackgroundElementOwner(std::uint32_t element)
{
    const auto record = currentRecord<LayoutUsage>();
    if (!record)
        return {};
    const auto it = record->backgroundElementOwners.find(element);
    return it == record->backgroundElementOwners.end() ? ObjectRef{} : refOf(it->second);
}

std::uint32_t getTagSetOfTag(std::uint32_t tag)
{
    const auto record = currentRecord<TagUsage>();
    return record ? valueOr(record->tagSetOfTag, tag) : NoId;
}

// Address 0 counts as no address: setKinetPowerSupplyEntry does not store it, and here it is
// reported as unused without a lookup.
bool isKinetPowerSupplyUsed(std::uint32_t address)
{
    if (address == 0)
        return false;
    const auto record = currentRecord<KinetPowerSupplyUsage>();
    return record && record->suppliesByAddress.count(address) != 0;
}

// Both directions pass the address together with the supply, so a change of address means clearing
// the old pair and then setting the new one.
void setKinetPowerSupplyEntry(std::uint32_t address, std::uint32_t supply, bool set)
{
    if (address == 0)
        return;
    auto record = editRecord<KinetPowerSupplyUsage>();
    if (!record)
        return;
    if (set)
        record->setAddress(address, supply);
    else
        record->eraseAddress(address, supply);
}

void setKinetPowerSupplyNumber(std::uint32_t number, std::uint32_t supply, bool set)
{
    // The number is kept twice: as a claimed user number and as the key that leads to the supply.
    // Both have to change together. The supply argument matters when setting; clearing goes by the
    // number alone.
    if (set)
        claimUserNumber(21, number, true);
    else
        releaseUserNumber(21, number);
    auto record = editRecord<KinetPowerSupplyUsage>();
    if (!record)
        return;
    // Number 0 is recorded like any other.
    if (set)
        record->supplyByNumber.try_emplace(number, supply);
    else
        record->supplyByNumber.erase(number);
}

} // namespace UsageTracker
