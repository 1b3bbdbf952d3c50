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
// _activation.cpp); a record is reached only through record_access.h. Set
// results are returned as copies: a reference into a record would outlive the
// transaction that may replace it.

#include "appengine/usage_tracker/usage_record.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstdint>
#include <map>
#include <utility>

class Composition;
class Fixture;
class FixtureModel;
class FreeUserNumbers;
class InterfaceControl;

namespace UsageTracker {

using UsageRecords::IdSet;
using UsageRecords::ObjectRef;

// ---- activation ----

// Creates every usage record missing from array 37 of the current database
// (fixed ids, fixed order), resets every record and fills it from the project.
// Runs inside the activation step's edit transaction.
void activateProject();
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
bool isKinetPowerSupplyUsed(std::uint32_t address);
void setKinetPowerSupplyEntry(std::uint32_t address, std::uint32_t supply, bool set);
void setKinetPowerSupplyNumber(std::uint32_t number, std::uint32_t supply, bool set);
// (array, id) of the host, or (-1, -1).
ObjectRef getDaliInterfaceHost(std::uint32_t interface);

} // namespace UsageTracker
