#pragma once

// The usage tracker: the where-used index of the open project. It has no
// instance and no state of its own: its state is the usage records in array
// 37 of the current database, which take part in edit transactions, undo and
// change delivery like every other object.
//
// Transactions: every write runs in the caller's open edit transaction (at
// activation, the activation step's one transaction) and lets an archive error
// pass, so undoing the caller's edit restores the index with the objects. The
// only exception are the GUI-feature counters: called with no transaction
// open, they open and commit their own, and an archive error then leaves the
// count as it was.
//
// Ids are unsigned 32-bit object ids, -1 for none; `scope` is the owner of
// kinds numbered per owner (interface configuration, output target, pixture
// container, IO module, tag set, controller), ignored otherwise. Lookups answer
// -1, false, 0 or an empty set for a missing entry; removing an absent entry
// does nothing. Where two names mean one operation, one forwards to the other.
//
// Layout: the record classes live in one header per record family
// (fixture_records.h, space_records.h, ...), the operations in one source file
// per concern (usage_tracker_users.cpp, _numbers.cpp, _records.cpp,
// _placement.cpp, _models.cpp, _tags.cpp, _timelines.cpp, _outputs.cpp,
// _devices.cpp, _controllers.cpp, _activation.cpp, _trigger_activation.cpp);
// a record is reached only through record_access.h. Lookups from stored
// objects never set a bit beyond a set's size and every upward walk ends. Set
// results are returned as copies: a reference into a record would outlive the
// transaction that may replace it.

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/usage_record.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class Composition;
class DynamicText;
class Fixture;
class FixtureInstance;
class FixtureModel;
class FreeUserNumbers;
class InterfaceControl;
class Layout;
class NodeKey;
class PixtureContainer;
class PixtureGroup;
class RemoteDevice;
class Scene;
class Space;
class Station;
class Tag;
class TagSet;
class PatchCache;
class Timeline;
class TimelineEl;
class Universe;
class FixOrGroupKey;

namespace UsageTracker {

using UsageRecords::IdBits;
using UsageRecords::IdSet;
using UsageRecords::ObjectRef;

// ---- activation ----

// Creates every usage record missing from array 37 of the current database
// (fixed ids, fixed order), resets every record and fills it from the project.
// Runs inside the activation step's edit transaction.
void activateProject();
// The activation's record of triggers, conditions and actions (their numbers,
// controller references, uses, device addresses and features).
void recordTriggersAtActivation();
// The record ids in creation order.
const std::uint32_t* recordCreationOrder(std::size_t& count);

// ---- users ----

// No effect for used id -1 or a used array without a users map (the users
// maps exist for arrays 5, 6, 12, 14, 16, 29, 34, 40, 41 and 54).
void addUsage(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId);
void removeUsage(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId);
void addUsers(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray, const IdSet& userIds);
// Playback groups (54) are read committed.
IdSet getUsers(std::uint32_t usedArray, std::uint32_t usedId, std::uint32_t userArray);
// False for playback groups.
bool isUsed(std::uint32_t usedArray, std::uint32_t usedId);

// ---- GUI features ----

void addGuiFeatureUse(std::uint32_t feature);
void removeGuiFeatureUse(std::uint32_t feature);
void addSupportedGuiFeature(std::uint32_t feature);
void removeSupportedGuiFeature(std::uint32_t feature);
bool isGuiFeatureUsed(std::uint32_t feature);
bool isGuiFeatureSupported(std::uint32_t feature);
// The count of content uses (0 when none).
std::uint32_t getGuiFeatureUseCount(std::uint32_t feature);

void countCompositionTargetFeatures(const Composition& composition, bool add);
// Kind 0: 25; 1: 25, 26; 2 to 7: 35, 25, 26.
void countCompositionTargetFeature(std::uint32_t targetKind, bool add);
// Output kind 2: 0; 4: 1; 8: 2; 16: 3; 32: 24; 64: 4; 128 and 256: 36.
void addOutputKindFeature(std::uint32_t outputKind);
// Art-Net (4) and JDZ node (128) keys count features 1 and 36.
void updateUniverseKeyFeatures(const QVariant& newValue, const QVariant& oldValue);
void countDaliCommandFeature(std::uint32_t commandKind, bool add);
void countTriggerVariableFeature(std::uint16_t variable, bool add);
void updateTriggerVariableFeature(std::uint16_t newVariable, std::uint16_t oldVariable);

// ---- user numbers ----

// Null when the array has no pool or the scope none yet; never creates. The
// pointer lives as long as `holder`.
const FreeUserNumbers* getUserNumberPool(std::uint32_t array, std::uint32_t scope, Archive::PointerBase& holder);
// Inside the caller's transaction; creates a missing owner pool (not for 57).
FreeUserNumbers* editUserNumberPool(std::uint32_t array, std::uint32_t scopeOrObject);

bool isUserNumberFree(std::uint32_t array, std::uint32_t number, std::uint32_t scope = UsageRecords::NoId);
std::uint32_t peekUserNumber(std::uint32_t array, std::uint32_t scope = UsageRecords::NoId);
std::uint32_t findFreeUserNumber(std::uint32_t array, std::uint32_t start, bool forward,
                                 std::uint32_t scope = UsageRecords::NoId);
// For fixtures (2), scenes (48) and stations (50) the last argument is the
// object, entered with its number in the number index.
std::uint32_t allocateUserNumber(std::uint32_t array, std::uint32_t scopeOrObject = UsageRecords::NoId);
void claimUserNumber(std::uint32_t array, std::uint32_t number, bool moveHint,
                     std::uint32_t scopeOrObject = UsageRecords::NoId);
void releaseUserNumber(std::uint32_t array, std::uint32_t number, std::uint32_t scopeOrObject = UsageRecords::NoId);

void setNumberIndexEntry(std::uint32_t array, std::uint32_t object, std::uint32_t number);
void addFixtureNumberEntry(std::uint32_t number, std::uint32_t fixture);
void addSceneNumberEntry(std::uint32_t number, std::uint32_t scene);
void addStationNumberEntry(std::uint32_t number, std::uint32_t station);
void removeFixtureNumberEntry(std::uint32_t fixture);
void removeSceneNumberEntry(std::uint32_t scene);
void removeStationNumberEntry(std::uint32_t station);

std::uint32_t getFixtureByUserNumber(std::uint32_t number);
std::uint32_t getUserNumberOfFixture(std::uint32_t fixture);
// Arrays 2, 48, 50; object -1 asks for the lowest (highest) numbered object.
std::uint32_t getNextByUserNumber(std::uint32_t array, std::uint32_t object);
std::uint32_t getPreviousByUserNumber(std::uint32_t array, std::uint32_t object);

// The numbers of a controller's eDMX pass-through buses (array 57).
void addControllerBusNumbers(std::uint32_t controller);
void releaseControllerBusNumbers(std::uint32_t controller);

// Counters: each returns its value and adds 1.
std::uint32_t takeDaliInterfaceNumber();
std::uint32_t takeFontNumber();
std::uint32_t takeInterfaceConfigurationNumber();
std::uint32_t takeInterfaceFontNumber();
std::uint32_t takeLayoutNumber();
std::uint32_t nextLayoutNumber();
std::uint32_t takeMediaClipNumber();
std::uint32_t nextMediaClipNumber();
std::uint32_t takePixelMatrixNumber();
std::uint32_t takeTriggerScriptNumber();

// Function ids: the lowest free id, marked used; -1 when none.
std::uint32_t allocateFunctionId();
std::uint32_t takeFreeFunctionId();
std::uint32_t countFreeFunctionIds();
std::uint32_t getFreeFunctionCount();
void setFunctionOfLibraryIndex(std::uint32_t libraryIndex, std::uint32_t functionId);
void mapLibraryFunction(std::uint32_t libraryIndex, std::uint32_t functionId);
std::map<std::uint32_t, std::uint32_t> getFunctionsByLibraryIndex();
std::map<std::uint32_t, std::uint32_t> getLibraryFunctionMap();

// ---- folders ----

std::uint32_t getPresetFolder(std::uint32_t object);
std::uint32_t getDmxRecordingFolder(std::uint32_t object);
std::uint32_t getMediaClipFolder(std::uint32_t object);
std::uint32_t getSpareFolder(std::uint32_t object);
std::uint32_t getStaticSceneFolder(std::uint32_t object);
void setPresetFolder(std::uint32_t object, std::uint32_t folder);
void setDmxRecordingFolder(std::uint32_t object, std::uint32_t folder);
void setMediaClipFolder(std::uint32_t object, std::uint32_t folder);
void setSpareFolder(std::uint32_t object, std::uint32_t folder);
void setStaticSceneFolder(std::uint32_t object, std::uint32_t folder);
void removePresetFolder(std::uint32_t object);
void removeDmxRecordingFolder(std::uint32_t object);
void removeMediaClipFolder(std::uint32_t object);
void removeSpareFolder(std::uint32_t object);
void removeStaticSceneFolder(std::uint32_t object);
// The media-clip forms under their other names.
std::uint32_t getObjectFolder(std::uint32_t mediaClip);
void setObjectFolder(std::uint32_t mediaClip, std::uint32_t folder);
void removeObjectFolder(std::uint32_t mediaClip);

// ---- compositions and adjustments ----

IdSet getCompositionsOfOwner(std::uint32_t owner);
IdSet getAdjustmentsOfOwner(std::uint32_t owner);
void setCompositionOwner(std::uint32_t composition, std::uint32_t owner, bool add);
void setAdjustmentOwner(std::uint32_t adjustment, std::uint32_t owner, bool add);

// ---- touch-interface configurations ----

void addControlStateValues(std::uint32_t configuration, const InterfaceControl& control);
void removeControlStateValues(std::uint32_t configuration, const InterfaceControl& control);
void setControlStateValue(std::uint32_t configuration, std::uint8_t value, std::uint32_t control, std::uint8_t state);
void removeControlStateValue(std::uint32_t configuration, std::uint8_t value);
// (control, state), or (-1, 0).
std::pair<std::uint32_t, std::uint8_t> findControlByStateValue(std::uint32_t configuration, std::uint8_t value);
void addControlText(std::uint32_t configuration, const QString& text, std::uint32_t control);
void removeControlText(std::uint32_t configuration, const QString& text, std::uint32_t control);
IdSet getControlsByText(std::uint32_t configuration, const QString& text);
IdSet getControlsOfConfiguration(std::uint32_t configuration);
void setSwitcherPage(std::uint32_t switcher, std::uint32_t page, bool add);
IdSet getSwitcherPages(std::uint32_t switcher);
std::uint32_t getSwitcherPageCount(std::uint32_t switcher);
void setConfigurationOfSlotEntry(std::uint32_t entry, std::uint32_t configuration);
void removeConfigurationOfSlotEntry(std::uint32_t entry);
std::uint32_t getConfigurationOfSlotEntry(std::uint32_t entry);

// ---- triggers and actions ----

// A controller reference is an id or a special value -7 to -1; of these only
// -4 (the network primary) is recorded, without feature 31. Kind 16 names
// triggers, 18 actions.
void addControllerTarget(std::int32_t controller, std::uint32_t kind, std::uint32_t id);
void addControllerTargets(std::int32_t controller, std::uint32_t kind, const IdSet& ids);
void removeControllerTarget(std::int32_t controller, std::uint32_t kind, std::uint32_t id);
void addSecondControllerTarget(std::int32_t controller, std::uint32_t trigger);
void removeSecondControllerTarget(std::int32_t controller, std::uint32_t trigger);
IdSet getControllerTargets(std::int32_t controller, std::uint32_t kind);
IdSet getSecondControllerTargets(std::int32_t controller);

// ---- IO modules, DMX recordings, text slots ----

void setModuleUuid(std::uint32_t module, const QUuid& uuid);
void removeModuleUuid(const QUuid& uuid);
std::uint32_t findModuleByUuid(const QUuid& uuid);
bool hasFreeInstanceNumber(std::uint32_t module);
void setRecordingIdentifier(const QUuid& identifier, std::uint32_t recording);
void removeRecordingIdentifier(const QUuid& identifier);
bool isRecordingIdentifierUsed(const QUuid& identifier);
// Committed.
std::uint32_t findRecordingByIdentifier(const QUuid& identifier);
void countTextSlot(const QString& slot, bool add);
bool isTextSlotUsed(const QString& slot);

// ---- integration ----

void setActiveIntegration(std::uint32_t kind);
// Committed.
std::uint32_t getActiveIntegration();

// ---- fixtures, models, groups, samplers ----

// Committed.
std::uint32_t getFixtureByRdmUid(std::uint64_t uid);
// Records a fixture (at activation, and when one is restored): its number with
// the number index, its RDM UIDs, its use of its model and, for a DALI
// fixture, one use of feature 5. removeFixture takes back exactly that; a UID
// another fixture holds now stays with it.
void addFixture(const Fixture& fixture);
void removeFixture(const Fixture& fixture);
void addFixtureModel(const FixtureModel& model);
void removeFixtureModel(const FixtureModel& model);
// The first model entered with the key, -1 when none.
std::uint32_t getFixtureModelId(std::uint32_t modelKey);
std::uint32_t getDefaultGroupOfFixtureModel(std::uint32_t modelKey);
// A key already present keeps its group.
void setDefaultGroupOfFixtureModel(std::uint32_t modelKey, std::uint32_t group);
void removeDefaultGroupOfFixtureModel(std::uint32_t modelKey);
// (-1, -1) without an owner; sampler -1 is ignored.
ObjectRef getFixtureSamplerOwner(std::uint32_t sampler);
void setFixtureSamplerOwner(std::uint32_t sampler, ObjectRef owner);
void removeFixtureSamplerOwner(std::uint32_t sampler);

// ---- layouts, tags, devices ----

// An element already entered keeps its owner.
void addBackgroundElementOwner(std::uint32_t element, std::uint32_t array, std::uint32_t object);
void removeBackgroundElementOwner(std::uint32_t element);
ObjectRef getBackgroundElementOwner(std::uint32_t element);
std::uint32_t getTagSetOfTag(std::uint32_t tag);
// Whether any supply has the address (never 0). An address keeps every
// supply entered with it, so it stays used until the last one leaves it.
bool isKinetPowerSupplyUsed(std::uint32_t address);
void setKinetPowerSupplyEntry(std::uint32_t address, std::uint32_t supply, bool set);
void setKinetPowerSupplyNumber(std::uint32_t number, std::uint32_t supply, bool set);
// (array, id) of the host, or (-1, -1).
ObjectRef getDaliInterfaceHost(std::uint32_t interface);
// The host's bus (port), -1 without a host.
std::uint32_t getDaliInterfaceHostBus(std::uint32_t interface);
bool hasDaliInterfaceHost(std::uint32_t interface);

// ---- fixture placement: instances, spaces, samplers ----
// Spaces form a tree through the space named in each space's location; a
// fixture instance places a fixture in a space; a layout draws a top-level space.

void setFixtureRdmUid(std::uint64_t uid, std::uint32_t fixture);
void removeFixtureRdmUid(std::uint64_t uid);

void addFixtureInstance(const FixtureInstance& instance);
// As addFixtureInstance, in `layout`, the layout of the instance's space
// found already (the project's activation finds it once per space, not once
// per instance).
void addFixtureInstanceInLayout(const FixtureInstance& instance, std::uint32_t layout);
void removeFixtureInstance(const FixtureInstance& instance);
// Only the space entries, for moving an instance between spaces.
void addInstanceToSpace(const FixtureInstance& instance);
void removeInstanceFromSpace(const FixtureInstance& instance);
// The layout of the space's top-level ancestor; -1 when a space on the way is
// missing, the chain is longer than the space array, or no layout draws it.
std::uint32_t getLayoutOfSpace(std::uint32_t space);
std::uint32_t getLayoutOfInstance(const FixtureInstance& instance);
std::uint32_t getLayoutOfInstanceId(std::uint32_t instance);
// Layout -1 lists the instances drawn on no layout.
IdBits getFixtureInstanceList(std::uint32_t layout);
std::uint32_t getInstanceCountOfFixture(std::uint32_t fixture);
bool hasFixtureInstances(std::uint32_t fixture);
IdSet getInstancesOfFixture(std::uint32_t fixture);
// Set the instance ids in the caller's set (ids beyond it are skipped).
void addInstancesOfFixture(std::uint32_t fixture, IdBits& instances);
void addInstancesOfFixtures(const IdBits& fixtures, IdBits& instances);

void addSpace(const Space& space);
void removeSpace(const Space& space);
void moveSpaceMember(std::uint32_t array, std::uint32_t id, std::uint32_t fromSpace, std::uint32_t toSpace);
// The instances placed directly in the space (committed for scenes and stations below).
IdBits getSpaceFixtureBits(std::uint32_t space);
enum class SubSpaceMode { Children = 0, Descendants = 1, DependentDescendants = 2 };
// A set sized to the space array: the children (mode 0), all descendants
// (mode 1), or the descendants reached through dependent spaces only (mode 2,
// types read committed); with includeSelf the space itself.
IdBits getSubSpaces(std::uint32_t space, SubSpaceMode mode, bool includeSelf = false);
// The descendants of every space of the set, without the given spaces unless
// they descend from another.
IdBits getSubSpacesOfSpaces(const IdBits& spaces);
// Committed.
std::uint32_t getSpaceOfFixture(std::uint32_t fixture);
// A set sized to the fixture array: the fixtures recorded in the space, with
// mode 1 or 2 also those of its sub-spaces of that mode.
IdBits getFixturesInSpace(std::uint32_t space, SubSpaceMode mode);
void removeFixtureSampler(std::uint32_t sampler);

// ---- fixture models, default groups, pixtures ----

std::uint32_t getFixtureModelIdByKeyOrUuid(std::uint32_t modelKey, const QUuid& uuid);
// The distinct colour-parameter names of the project's models: red, green,
// blue, amber and white first (in that order), the others as first met.
std::vector<QString> getColourParameterNames();
// -1 when the model or the name is absent.
std::uint32_t getModelParameterNumber(std::uint32_t modelId, const QString& name);
std::map<QString, std::uint32_t> getModelParameterMap(std::uint32_t modelId);
// Records (group, the class of the key's model) unless the key has an entry;
// counts only what it enters.
void addDefaultGroup(std::uint32_t modelKey, std::uint32_t group);
void removeDefaultGroup(std::uint32_t modelKey);
// Committed.
bool hasDefaultGroups();
bool hasDaliDefaultGroups();

void addPixtureContainer(const PixtureContainer& container);
void removePixtureContainer(const PixtureContainer& container);
void addPixture(std::uint32_t pixtureKey, std::uint32_t number, std::uint32_t modelId);
void removePixture(std::uint32_t pixtureKey, std::uint32_t number, std::uint32_t modelId);
void claimPixtureNumber(std::uint32_t number, std::uint32_t pixtureKey);
void releasePixtureNumber(std::uint32_t number, std::uint32_t pixtureKey);
std::uint32_t getPixtureByNumber(std::uint32_t number, std::uint32_t container);
std::uint32_t getPixtureNumber(std::uint32_t pixtureKey);
// Committed; the entry index following (preceding) in number order, wrapping;
// entry 0xFFFFFF in the key asks for the lowest (highest).
std::uint32_t getNextPixture(std::uint32_t pixtureKey);
std::uint32_t getPreviousPixture(std::uint32_t pixtureKey);
void addPixtureGroup(const PixtureGroup& group);
void addPixtureGroupEntries(const PixtureGroup& group);
void removePixtureGroup(const PixtureGroup& group);
void setPixtureGroupEntry(std::uint32_t pixtureKey, std::uint32_t group, bool add);
void setPixtureGroupEntries(std::uint32_t container, const std::vector<std::uint32_t>& entries, std::uint32_t group,
                            bool add);
void setPixtureGroupEntryBits(std::uint32_t container, const IdBits& entries, std::uint32_t group, bool add);
IdSet getPixtureGroupsOfContainer(std::uint32_t container);
IdSet getPixtureGroupsOfPixture(std::uint32_t pixtureKey);

// ---- tags, scheduled events, scenes, stations ----

void addTagSet(const TagSet& tagSet);
void removeTagSet(const TagSet& tagSet);
void addTag(const Tag& tag, std::uint32_t tagSet);
// Also drops the tag's skin-tag entry, so a reused id inherits no stations.
void removeTag(const Tag& tag);
// Committed.
std::uint64_t getTagSetCountOfType(std::uint8_t type);
void setDayOfWeekTag(std::uint32_t tag, std::uint32_t weekday);
std::uint32_t getDayOfWeekTag(std::uint32_t weekday);
void addTagUsers(const IdBits& tags, std::uint32_t userArray, std::uint32_t object);
void removeTagUsers(const IdBits& tags, std::uint32_t userArray, std::uint32_t object);
std::map<std::uint32_t, IdBits> getTagUsers(std::uint32_t tag);
std::uint64_t countTaggedScenes();
// Event -1 is refused (nothing recorded).
void addEventToTags(const IdBits& tags, std::uint32_t event);
void removeEventFromTags(const IdBits& tags, std::uint32_t event);
// Committed; empty for an unknown tag.
IdBits getEventsForTag(std::uint32_t tag);
void addEventToScene(std::uint32_t event, std::uint32_t scene);
void removeEventFromScene(std::uint32_t event, std::uint32_t scene);
IdBits getSceneEvents(std::uint32_t scene);
void addScene(const Scene& scene);
void removeScene(const Scene& scene);
IdBits getSpaceSceneBits(std::uint32_t space);
void addStation(const Station& station);
void removeStation(const Station& station);
void addStationToSkinTags(std::uint32_t station, const std::map<std::uint32_t, std::uint8_t>& skins);
void removeStationFromSkinTags(std::uint32_t station, const std::map<std::uint32_t, std::uint8_t>& skins);
// Committed; empty for an unknown tag.
IdBits getStationsWithSkinTag(std::uint32_t tag);
std::uint64_t getTouchStationCount();
IdBits getSpaceStationBits(std::uint32_t space);

// ---- universes and output addresses ----
// Addresses are (kind, number, port); a kind is one bit (1 DMX ... 1024).

UsageRecords::UniverseAddressKey addressKeyOf(const Universe& universe);
// Always used as a pair around a change of a universe's controller or address.
void addUniverse(const Universe& universe);
void removeUniverse(const Universe& universe);
void indexUniverseOutput(const Universe& universe, bool add);
// Number 0 is ignored; adding keeps a number's first universe.
void setUniverseNumber(std::uint32_t number, std::uint32_t universe, bool add);
// The same entry as setKinetPowerSupplyEntry (the activation's name for it).
void setKinetPowerSupplyAddress(std::uint32_t ipAddress, std::uint32_t supply, bool add);

IdSet getControllerUniverses(std::uint32_t controller);
std::uint32_t findUniverseByAddress(std::uint32_t controller, const UsageRecords::UniverseAddressKey& address);
// False for the number 0xFFFF of the numbered kinds and always for kinds 8, 128, 256.
bool isUniverseAddressUsed(std::uint32_t controller, const UsageRecords::UniverseAddressKey& address);
bool isUniverseAddressUsedAnywhere(const UsageRecords::UniverseAddressKey& address);
std::uint32_t getUniverseOfDaliInterface(std::uint32_t interface);
// Sets sized to the universe array.
IdBits getRemoteDeviceUniverses(std::uint32_t device);
IdBits getUniversesOfRemoteDevices(const IdBits& devices);
IdBits getUniversesOfRemoteDeviceSet(const IdSet& devices);
void addRemoteDeviceUniverses(std::uint32_t device, IdBits& universes);
// Committed.
bool hasRemoteDeviceUniverse(std::uint32_t device);
bool isRemoteDeviceOutputOnController(std::uint32_t device, std::uint32_t controller);
std::vector<UsageRecords::UniverseAddressKey> getUniverseAddresses();
std::vector<UsageRecords::UniverseAddressKey> getUniverseAddressesOfKind(std::uint16_t kind);
bool hasDmxNodeUniverses();
bool hasSdiNodeUniverses();
bool isUniverseNumberUsed(std::uint32_t number);
std::uint32_t getUniverseOfNumber(std::uint32_t number);
std::uint32_t findEdmxPassThroughBusOfUniverse(std::uint32_t universe);
bool isKinetPowerSupplyAddressUsed(std::uint32_t ipAddress);
// The lowest id of the supplies with the address.
std::uint32_t findKinetPowerSupplyByAddress(std::uint32_t ipAddress);
std::uint32_t findKinetPowerSupplyByNumber(std::uint32_t number);
std::uint32_t findKinetUniverse(std::uint32_t supply, std::uint32_t port);
std::uint32_t getKinetPowerSupplyOfUniverse(std::uint32_t universe);
IdBits getUniversesOfKinetPowerSupplies(const IdBits& supplies);

// ---- remote devices and DALI hosts ----
// A device address is (hardware type 101 to 119, device number).

void addRemoteDevice(const RemoteDevice& device);
void removeRemoteDevice(const RemoteDevice& device);
// Device -1 erases the address.
void setRemoteDeviceAddress(UsageRecords::RemoteDeviceAddress address, std::uint32_t device);
void addRemoteDeviceToController(std::uint32_t device, std::uint32_t controller);
void removeRemoteDeviceFromController(std::uint32_t device, std::uint32_t controller);
void addRemoteDeviceSerial(std::uint32_t device, std::uint32_t replication, std::uint8_t hardwareType,
                           const QString& serial);
// Replication -1: every replication.
void removeRemoteDeviceSerials(std::uint32_t device, std::uint32_t replication);
void setTouchDeviceAssignment(std::uint32_t configuration, std::uint32_t device, bool add);
void addAddressUser(UsageRecords::RemoteDeviceAddress address, std::uint32_t userArray, std::uint32_t user);
void removeAddressUser(UsageRecords::RemoteDeviceAddress address, std::uint32_t userArray, std::uint32_t user);
// An interface already hosted keeps its host; the counted controller is the
// host itself (array 19) or the device's controller now (array 20).
void setDaliInterfaceHost(std::uint32_t interface, std::uint32_t hostArray, std::uint32_t host, std::uint32_t bus);
// Lowers the count of the controller that was counted when the host was set.
void removeDaliInterfaceHost(std::uint32_t interface);

// Committed.
bool isRemoteDeviceNumberUsed(UsageRecords::RemoteDeviceAddress address);
std::uint32_t findRemoteDeviceByAddress(UsageRecords::RemoteDeviceAddress address);
// Committed.
std::uint32_t getRemoteDeviceOfStation(std::uint32_t station);
IdSet getControllerRemoteDevices(std::uint32_t controller);
std::uint32_t getControllerRemoteDeviceCount(std::uint32_t controller);
// Device in the low half, replication in the high half; all bits set when absent.
std::uint64_t findRemoteDeviceBySerial(std::uint8_t hardwareType, const QString& serial);
// Committed.
IdSet getAddressUsers(UsageRecords::RemoteDeviceAddress address, std::uint32_t userArray);
IdSet getConfigurationTouchDevices(std::uint32_t configuration);
bool isTouchDeviceAssigned(std::uint32_t configuration, std::uint32_t device);
IdSet getControllerInterfaceConfigurations(std::uint32_t controller);
IdSet getControllerInterfaceConfigurationEntries(std::uint32_t controller);
std::uint32_t getDaliInterfaceCountOfController(std::uint32_t controller);

// ---- timelines ----
// Elements are named by (timeline, element index); a row key is an 8-byte
// key (kind byte first) read as a little-endian 64-bit value.

using TimelineElements = std::map<std::uint32_t, IdSet>;

// What one element records and its rows, and the features of its type (29
// live video, 47 DMX recording, 38 direct colour): the model operations that
// add and delete elements call these, and so does the activation, so a
// reopened project counts as the edited one did.
void addTimelineElementUsage(std::uint32_t timeline, std::uint32_t index, const TimelineEl& element);
void removeTimelineElementUsage(std::uint32_t timeline, std::uint32_t index, const TimelineEl& element);
// Every element of the timeline, its group and its playback group.
void addTimeline(const Timeline& timeline);
// Replaces what the old element recorded by what the new one records (either
// may be null). Objects change only when they differ; property, text-slot and
// link counts are released for the old and counted for the new, so an
// identical replacement changes nothing. Feature 32 counts for the kind-19
// entries of media elements only; a text element without font records no font.
void updateTimelineUsage(std::uint32_t timeline, std::uint32_t index, const TimelineEl* oldElement,
                         const TimelineEl* newElement);
// Arrays 6, 7, 10, 11, 13 and 55; any other changes nothing. For media clips
// the outputs of the element the timeline holds at the index are counted too
// (its "element doesn't exist" error passes).
void setTimelineObjectUse(std::uint32_t array, std::uint32_t object, std::uint32_t timeline, std::uint32_t index,
                          bool add);
void setTimelineRowLinked(std::uint64_t rowKey, std::uint32_t timeline, std::uint32_t index, bool linked);
void setPixelMatrixTimelineUse(std::uint32_t matrix, bool add);
void setTextSlotUses(const DynamicText& text, bool add);
void setSceneOfTimeline(std::uint32_t timeline, std::uint32_t scene);
void removeSceneOfTimeline(std::uint32_t timeline);
std::uint32_t getSceneOfTimeline(std::uint32_t timeline);
void setTimelineGroup(std::uint8_t group, std::uint32_t timeline, bool add);
void setMediaClipUser(std::uint32_t clip, std::uint32_t timeline, std::uint32_t index, bool add);
void setStaticSceneUser(std::uint32_t scene, std::uint32_t timeline, std::uint32_t index, bool add);
void setPresetUser(std::uint32_t preset, std::uint32_t timeline, std::uint32_t index, bool add);
void setFontUser(std::uint32_t font, std::uint32_t timeline, std::uint32_t index, bool add);
void setDaliSceneUser(std::uint32_t scene, std::uint32_t timeline, std::uint32_t index, bool add);
void setLinkValueUser(std::uint32_t value, std::uint32_t timeline, std::uint32_t index, bool add);

TimelineElements getRowLinkTimelines(std::uint64_t rowKey);
IdSet getRowLinkElements(std::uint64_t rowKey, std::uint32_t timeline);
bool isTimelineRowUnlinked(std::uint32_t timeline, std::uint16_t row);
std::map<std::uint32_t, std::map<std::uint16_t, std::uint32_t>> getRowLinkCounts();
TimelineElements getFontUsers(std::uint32_t font);
bool isFontUsedByTimelines(std::uint32_t font);
TimelineElements getDaliSceneUsers(std::uint32_t scene);
TimelineElements getLinkValueUsers(std::uint32_t value);
TimelineElements getStaticSceneUsers(std::uint32_t scene);
TimelineElements getMediaClipUsers(std::uint32_t clip);
TimelineElements getPresetUsers(std::uint32_t preset);
TimelineElements getDmxRecordingUsers(std::uint32_t recording);
// Arrays 6, 7, 10 and 55; false for any other.
bool isUsedByTimeline(std::uint32_t array, std::uint32_t object);
// (clip, flags): bit 0 a kind-19 use of the value, bit 1 another use.
std::set<std::pair<std::uint32_t, std::uint32_t>> getMediaClipOutputUsers(std::uint16_t value);
IdBits getTimelinesOfGroup(std::uint8_t group);
// Committed.
std::map<std::uint32_t, std::uint32_t> getPixelMatrixUseCounts();
std::map<QString, std::uint32_t> getTextSlotUseCounts();

// ---- controllers and layouts ----

// 0 for controller -1 or no such controller. A figure counted outside an edit
// transaction is cached in its own transaction, which neither marks the
// project modified nor starts an auto-save; inside one it is only returned.
std::uint32_t getControllerPatchUsage(std::uint32_t controller, const PatchCache& cache);
// Nothing for a controller without a cached figure.
void markControllerPatchUsageDirty(std::uint32_t controller);
void markControllerPatchDirty(std::uint32_t controller);
void markControllerPatchUsageDirtyForSet(const IdBits& controllers);

void addControllerSerial(std::uint32_t controller, std::uint32_t replication, std::uint8_t hardwareType,
                         const QString& serial);
void removeControllerSerials(std::uint32_t controller, std::uint32_t replication);
std::uint64_t findControllerBySerial(std::uint8_t hardwareType, const QString& serial);
// Only a key of an 8-bit hardware type 1 to 10 can be recorded.
bool isNodeKeyRecorded(const NodeKey& key);
bool isNodeKeyRecorded(std::uint8_t hardwareType, const QString& serial);
void addControllerNumber(std::uint32_t number, std::uint32_t controller);
void removeControllerNumbers(std::uint32_t controller);
std::uint32_t findControllerByNumber(std::uint32_t number);
std::uint32_t getControllerNumber(std::uint32_t controller);

// A layout a controller shows on its own display records nothing.
void addLayout(const Layout& layout);
// Leaves the layout's space mapped to -1.
void removeLayout(const Layout& layout);
bool isLayoutUsedByController(std::uint32_t layout);
void setControllerOfLayout(std::uint32_t layout, std::uint32_t controller);
void removeControllerOfLayout(std::uint32_t layout);
std::uint32_t getControllerOfLayout(std::uint32_t layout);
// 98 for a controller's own layout, else 4.
std::uint32_t getLayoutKindCode(std::uint32_t layout);
void setBackgroundOwner(std::uint32_t element, std::uint32_t array, std::uint32_t object);
void removeBackgroundOwner(std::uint32_t element);
// Committed; (-1, -1) when absent.
ObjectRef getBackgroundOwner(std::uint32_t element);

void setControllerKeyEntry(std::uint32_t key, std::uint32_t controller, bool add);
IdSet getControllersOfKey(std::uint32_t key);
bool hasControllerKey(std::uint32_t key, std::uint32_t controller);
void addDmxProxy(std::uint32_t controller, std::uint32_t number);
void removeDmxProxy(std::uint32_t controller);
// Committed.
IdBits getDmxProxyBits();
std::uint32_t findControllerByDmxProxyNumber(std::uint32_t number, bool current);
// The first controller whose pass-through bus set holds the id, -1 when none.
std::uint32_t findControllerWithIdBit(std::uint32_t id);

} // namespace UsageTracker
