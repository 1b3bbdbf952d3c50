// User-number pools, the number indexes of fixtures, scenes and stations, the
// next-number counters and the fixture-function ids.

#include "appengine/usage_tracker/usage_tracker.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/output/controller.h"
#include "model/output/edmx_pass_through_bus.h"

namespace UsageTracker {

using namespace UsageRecords;

namespace {

// Scoped pools: the edit form makes a missing pool with the capacity (none
// when the capacity is 0), the read form never makes one.
FreeUserNumbers* scoped(ScopedNumberPools& pools, std::uint32_t scope, std::uint32_t capacity)
{
    // Capacity 0 asks for a lookup only: a scope without a pool gives null and the map stays as it
    // was. With another capacity the returned pointer is not null.
    if (capacity == 0) {
        const auto it = pools.find(scope);
        return it == pools.end() ? nullptr : &it->second.edit();
    }
    return &scopedPool(pools, scope, capacity);
}

// Chosen by overload when the record is const, as it is when reading. The capacity is unused, but
// the equal parameter list lets the getters in dispatchPool compile for both forms.
const FreeUserNumbers* scoped(const ScopedNumberPools& pools, std::uint32_t scope, std::uint32_t)
{
    return findScopedPool(pools, scope);
}

// Calls visit.operator()<Record>(getter) for the record that holds the
// array's pool; the getter takes the record (const or not) and answers the
// pool or null. Answers `none` for an array without pools.
template <class Visit, class Result>
Result dispatchPool(std::uint32_t array, std::uint32_t scope, Visit&& visit, Result none)
{
    // Getter for a record with one pool for the whole array. It ignores the scope, which leaves
    // that argument free to carry an object id.
    const auto fixed = [](auto& record) { return &record.userNumbers; };
    // Each case fixes the record type at compile time, so visit must have a templated call
    // operator, and the template keyword is needed because the type of visit is itself a template
    // parameter. Two arrays may share a record and differ in the pool: 46 takes userNumbers of the
    // tag record, 47 takes its tagNumbers for the scope.
    switch (array) {
    case 2: return visit.template operator()<FixtureUsage>(fixed);
    case 5: return visit.template operator()<GroupUsage>(fixed);
    case 6: return visit.template operator()<StaticSceneUsage>(fixed);
    case 14: return visit.template operator()<TimelineUsage>(fixed);
    case 16: return visit.template operator()<TriggerUsage>(fixed);
    case 19: return visit.template operator()<ControllerUsage>(fixed);
    case 21: return visit.template operator()<KinetPowerSupplyUsage>(fixed);
    case 45: return visit.template operator()<SpaceUsage>(fixed);
    case 46: return visit.template operator()<TagUsage>(fixed);
    case 48: return visit.template operator()<SceneUsage>(fixed);
    case 50: return visit.template operator()<StationUsage>(fixed);
    case 54: return visit.template operator()<PlaybackGroupUsage>(fixed);
    // Arrays 24 and 25 live in one record but number apart, so number 1 taken in a page pool is
    // still free in the switcher pool of the same scope.
    case 24:
        return visit.template operator()<InterfaceControlUsage>(
            [scope](auto& r) { return scoped(r.pageNumberPools, scope, DefaultPoolCapacity); });
    case 25:
        return visit.template operator()<InterfaceControlUsage>(
            [scope](auto& r) { return scoped(r.switcherNumberPools, scope, DefaultPoolCapacity); });
    case 36:
        return visit.template operator()<CompositionUsage>(
            [scope](auto& r) { return scoped(r.numberPools, scope, DefaultPoolCapacity); });
    case 41:
        return visit.template operator()<IoMInstanceUsage>(
            [scope](auto& r) { return scoped(r.numberPools, scope, IoMInstancePoolCapacity); });
    case 43:
        return visit.template operator()<AdjustmentUsage>(
            [scope](auto& r) { return scoped(r.numberPools, scope, DefaultPoolCapacity); });
    case 44:
        return visit.template operator()<PixtureGroupUsage>(
            [scope](auto& r) { return scoped(r.numberPools, scope, DefaultPoolCapacity); });
    case 47:
        return visit.template operator()<TagUsage>(
            [scope](auto& r) { return scoped(r.tagNumbers, scope, DefaultPoolCapacity); });
    case 57:
        // Only a controller recorded with its buses has a pool.
        return visit.template operator()<ControllerUsage>(
            [scope](auto& r) { return scoped(r.busNumbersByController, scope, 0); });
    // An edit makes a missing pool with DefaultPoolCapacity here. If addPixtureContainer ran
    // first, its larger or smaller pool is already in the map and is the one returned.
    case PixtureArrayId:
        return visit.template operator()<PixtureUsage>(
            [scope](auto& r) { return scoped(r.numberPools, scope, DefaultPoolCapacity); });
    default: return none;
    }
}

// The record holding the number index of an array, or null.
template <class Work>
void withNumberIndex(std::uint32_t array, Work&& work)
{
    // Takes the record pointer by value, which holds the record while work runs. Without a record,
    // work is not called.
    const auto edit = [&](auto record) {
        if (record)
            work(record->numberIndex);
    };
    // The same three arrays stand in hasNumberIndex and stepByNumber. An array added to one
    // belongs in the others too, or its index is filled without being walked, or the reverse.
    switch (array) {
    case 2: edit(editRecord<FixtureUsage>()); break;
    case 48: edit(editRecord<SceneUsage>()); break;
    case 50: edit(editRecord<StationUsage>()); break;
    default: break;
    }
}

bool hasNumberIndex(std::uint32_t array)
{
    return array == 2 || array == 48 || array == 50;
}

std::uint32_t stepByNumber(std::uint32_t array, std::uint32_t object, bool forward)
{
    // The return type is deduced, so next, previous and NoId must share one type. A missing record
    // answers like an array without an index.
    const auto step = [&](const auto& record) {
        if (!record)
            return NoId;
        return forward ? record->numberIndex.next(object) : record->numberIndex.previous(object);
    };
    switch (array) {
    case 2: return step(currentRecord<FixtureUsage>());
    case 48: return step(currentRecord<SceneUsage>());
    case 50: return step(currentRecord<StationUsage>());
    default: return NoId;
    }
}

// Record is deduced from the member pointer, so &FontUsage::nextNumber alone picks the record to
// edit. The stored value is the answer and the counter moves on: at 7 it gives 7 and then holds 8.
// Without a record the answer is 0 and nothing is counted.
template <class Record, class Field>
std::uint32_t takeCounter(Field Record::*field)
{
    auto record = editRecord<Record>();
    if (!record)
        return 0;
    return (record.get()->*field)++;
}

} // namespace

// The pool lies inside the record, so the returned pointer is good only while holder keeps that
// record. Callers declare holder first and leave it alone until they are done with the pool.
const FreeUserNumbers* getUserNumberPool(std::uint32_t array, std::uint32_t scope, Archive::PointerBase& holder)
{
    return dispatchPool(
        array, scope,
        [&]<class Record>(auto get) -> const FreeUserNumbers* {
            // The space pool is read committed.
            const Archive::ConstObjectPtr<Record> record =
                array == 45 ? committedRecord<Record>() : currentRecord<Record>();
            holder = record;
            return record ? get(*record) : nullptr;
        },
        static_cast<const FreeUserNumbers*>(nullptr));
}

// Asking for a scoped pool here can create it, so use getUserNumberPool for a mere look. Array 57
// is the exception and gives null for a controller without a pool.
FreeUserNumbers* editUserNumberPool(std::uint32_t array, std::uint32_t scopeOrObject)
{
    return dispatchPool(
        array, scopeOrObject,
        [&]<class Record>(auto get) -> FreeUserNumbers* {
            const Archive::ObjectPtr<Record> record = editRecord<Record>();
            return record ? get(*record) : nullptr;
        },
        static_cast<FreeUserNumbers*>(nullptr));
}

// Without a pool the answer is false, so an unknown array, or a scope that has no pool yet,
// reports its numbers as not free.
bool isUserNumberFree(std::uint32_t array, std::uint32_t number, std::uint32_t scope)
{
    Archive::PointerBase holder;
    const FreeUserNumbers* pool = getUserNumberPool(array, scope, holder);
    return pool && pool->isFree(number);
}

// Takes nothing, since the pool is const here. Nothing holds the number between a peek and a later
// claim, so use allocateUserNumber when it is to be kept. The answer is 0 when there is no pool.
std::uint32_t peekUserNumber(std::uint32_t array, std::uint32_t scope)
{
    Archive::PointerBase holder;
    const FreeUserNumbers* pool = getUserNumberPool(array, scope, holder);
    return pool ? pool->peekNext() : 0;
}

std::uint32_t findFreeUserNumber(std::uint32_t array, std::uint32_t start, bool forward, std::uint32_t scope)
{
    Archive::PointerBase holder;
    const FreeUserNumbers* pool = getUserNumberPool(array, scope, holder);
    return pool ? pool->findNext(start, forward) : 0;
}

// The second argument has two roles. For a scoped pool it is the scope; for arrays 2, 48 and 50,
// whose pool is fixed, it is the object the number is indexed under. Allocating for fixture 12
// takes a number from the pool shared by the fixtures and files it under 12.
std::uint32_t allocateUserNumber(std::uint32_t array, std::uint32_t scopeOrObject)
{
    FreeUserNumbers* pool = editUserNumberPool(array, scopeOrObject);
    const std::uint32_t number = pool ? pool->allocate() : 0;
    if (hasNumberIndex(array))
        withNumberIndex(array, [&](UserNumberIndex& index) { index.insert(scopeOrObject, number); });
    return number;
}

// Pool and index change together, so a claimed number leads to its object and back. For arrays
// without an index only the pool changes.
void claimUserNumber(std::uint32_t array, std::uint32_t number, bool moveHint, std::uint32_t scopeOrObject)
{
    if (FreeUserNumbers* pool = editUserNumberPool(array, scopeOrObject))
        pool->claim(number, moveHint);
    if (hasNumberIndex(array))
        withNumberIndex(array, [&](UserNumberIndex& index) { index.insert(scopeOrObject, number); });
}

// The pool gives back the number while the index drops the object, so the two must belong
// together. With a wrong number, another object's number becomes free while this object loses its
// index entry.
void releaseUserNumber(std::uint32_t array, std::uint32_t number, std::uint32_t scopeOrObject)
{
    if (FreeUserNumbers* pool = editUserNumberPool(array, scopeOrObject))
        pool->release(number);
    if (hasNumberIndex(array))
        withNumberIndex(array, [&](UserNumberIndex& index) { index.erase(scopeOrObject); });
}

// Touches the index alone: the number is neither claimed nor checked in the pool. An array without
// an index is ignored.
void setNumberIndexEntry(std::uint32_t array, std::uint32_t object, std::uint32_t number)
{
    withNumberIndex(array, [&](UserNumberIndex& index) { index.insert(object, number); });
}

void addFixtureNumberEntry(std::uint32_t number, std::uint32_t fixture)
{
    setNumberIndexEntry(2, fixture, number);
}

void addSceneNumberEntry(std::uint32_t number, std::uint32_t scene)
{
    setNumberIndexEntry(48, scene, number);
}

void addStationNumberEntry(std::uint32_t number, std::uint32_t station)
{
    setNumberIndexEntry(50, station, number);
}

// Leaves the fixture's number taken in the pool; releaseUserNumber handles both.
void removeFixtureNumberEntry(std::uint32_t fixture)
{
    withNumberIndex(2, [&](UserNumberIndex& index) { index.erase(fixture); });
}

void removeSceneNumberEntry(std::uint32_t scene)
{
    withNumberIndex(48, [&](UserNumberIndex& index) { index.erase(scene); });
}

void removeStationNumberEntry(std::uint32_t station)
{
    withNumberIndex(50, [&](UserNumberIndex& index) { index.erase(station); });
}

std::uint32_t getFixtureByUserNumber(std::uint32_t number)
{
    const auto record = currentRecord<FixtureUsage>();
    return record ? record->numberIndex.objectOf(number) : NoId;
}

std::uint32_t getUserNumberOfFixture(std::uint32_t fixture)
{
    const auto record = currentRecord<FixtureUsage>();
    return record ? record->numberIndex.numberOf(fixture) : NoId;
}

std::uint32_t getNextByUserNumber(std::uint32_t array, std::uint32_t object)
{
    return stepByNumber(array, object, true);
}

std::uint32_t getPreviousByUserNumber(std::uint32_t array, std::uint32_t object)
{
    return stepByNumber(array, object, false);
}

namespace {

// Runs work on the number of every existing bus the controller lists.
template <class Work>
void forEachBusNumber(std::uint32_t controllerId, Work&& work)
{
    // Reads through the context, so the controller must be found there with its bus bits still
    // set. If it is missing, no number is handled.
    const Archive::ConstObjectPtr<Controller> controller(Archive::getFromContext(Controller::_getArrayId(), controllerId));
    if (!controller)
        return;
    const Pellin::Bitvector& buses = controller->getPassThroughBuses();
    // The bit positions are the object ids of the buses. A bit whose bus no longer exists is
    // passed over.
    for (auto id = buses.find_first(); id != Pellin::Bitvector::npos; id = buses.find_next(id)) {
        const Archive::ConstObjectPtr<EdmxPassThroughBus> bus(
            Archive::getFromContext(EdmxPassThroughBus::_getArrayId(), static_cast<Archive::ObjectId>(id)));
        if (bus)
            work(bus->getUserNumber());
    }
}

} // namespace

void addControllerBusNumbers(std::uint32_t controller)
{
    auto record = editRecord<ControllerUsage>();
    if (!record)
        return;
    // The pool is made even for a controller without buses. That is what later lets dispatchPool
    // answer a pool for array 57 with this controller.
    FreeUserNumbers& pool = scopedPool(record->busNumbersByController, controller, DefaultPoolCapacity);
    forEachBusNumber(controller, [&](std::uint32_t number) { pool.claim(number, true); });
}

// Call it while the controller and its buses still exist, because the numbers are read from the
// bus objects and not from the pool. The pool itself stays in busNumbersByController.
void releaseControllerBusNumbers(std::uint32_t controller)
{
    auto record = editRecord<ControllerUsage>();
    if (!record)
        return;
    const auto it = record->busNumbersByController.find(controller);
    if (it == record->busNumbersByController.end())
        return;
    FreeUserNumbers& pool = it->second.edit();
    forEachBusNumber(controller, [&](std::uint32_t number) { pool.release(number); });
}

std::uint32_t takeDaliInterfaceNumber()
{
    return takeCounter(&DaliInterfaceUsage::nextInterfaceNumber);
}

std::uint32_t takeFontNumber()
{
    return takeCounter(&FontUsage::nextNumber);
}

// Configurations and fonts have separate counters in the same record, so taking a number here
// leaves nextFontNumber as it was.
std::uint32_t takeInterfaceConfigurationNumber()
{
    return takeCounter(&InterfaceControlUsage::nextNumber);
}

std::uint32_t takeInterfaceFontNumber()
{
    return takeCounter(&InterfaceControlUsage::nextFontNumber);
}

std::uint32_t takeLayoutNumber()
{
    return takeCounter(&LayoutUsage::nextLayoutNumber);
}

// Takes the number as well, unlike peekUserNumber: each call moves the counter on.
std::uint32_t nextLayoutNumber()
{
    return takeLayoutNumber();
}

std::uint32_t takeMediaClipNumber()
{
    return takeCounter(&MediaClipUsage::nextMediaClipNumber);
}

// Advances the counter too, so call it once per clip and keep the result.
std::uint32_t nextMediaClipNumber()
{
    return takeMediaClipNumber();
}

std::uint32_t takePixelMatrixNumber()
{
    return takeCounter(&PixelMatrixUsage::nextNumber);
}

std::uint32_t takeTriggerScriptNumber()
{
    return takeCounter(&TriggerScriptUsage::nextScriptNumber);
}

// A set bit is a free id, and the lowest one is taken: with bits 3 and 8 set the answer is 3, and
// 8 stays free. NoId means that no id is left or there is no record, so check the answer before
// using it.
std::uint32_t allocateFunctionId()
{
    auto record = editRecord<FunctionUsage>();
    if (!record)
        return NoId;
    const auto id = record->freeFunctionIds.find_first();
    // Tested before the reset, because npos is not a position in the set.
    if (id == Pellin::Bitvector::npos)
        return NoId;
    record->freeFunctionIds.reset(id);
    return static_cast<std::uint32_t>(id);
}

std::uint32_t takeFreeFunctionId()
{
    return allocateFunctionId();
}

// Counts the ids allocateFunctionId can still give. The answer 0 stands for none left and for a
// missing record alike.
std::uint32_t countFreeFunctionIds()
{
    const auto record = currentRecord<FunctionUsage>();
    return record ? static_cast<std::uint32_t>(record->freeFunctionIds.count()) : 0;
}

std::uint32_t getFreeFunctionCount()
{
    return countFreeFunctionIds();
}

// A library index has one function. Setting it again replaces the former id, which is not put back
// into freeFunctionIds by this.
void setFunctionOfLibraryIndex(std::uint32_t libraryIndex, std::uint32_t functionId)
{
    if (auto record = editRecord<FunctionUsage>())
        record->functionOfLibraryIndex[libraryIndex] = functionId;
}

void mapLibraryFunction(std::uint32_t libraryIndex, std::uint32_t functionId)
{
    setFunctionOfLibraryIndex(libraryIndex, functionId);
}

// The map is a copy, so changing it does not reach the record; setFunctionOfLibraryIndex does.
std::map<std::uint32_t, std::uint32_t> getFunctionsByLibraryIndex()
{
    const auto record = currentRecord<FunctionUsage>();
    return record ? record->functionOfLibraryIndex : std::map<std::uint32_t, std::uint32_t>{};
}

std::map<std::uint32_t, std::uint32_t> getLibraryFunctionMap()
{
    return getFunctionsByLibraryIndex();
}

} // namespace UsageTracker
