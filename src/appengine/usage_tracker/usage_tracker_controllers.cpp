// Controllers beyond their user numbers: the cached patch usage, the serial
// numbers of their units, their numbers both ways, the layouts they show, the
// proxy keys and DMX-proxy numbers; and the layouts drawn by spaces and the
// owners of background elements.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/space_records.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/hardware.h"
#include "model/core/layout.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"

namespace UsageTracker {

using namespace UsageRecords;
using namespace Lookup;

namespace {

// The archive error of the cache store is dropped: the figure is still right.
void storePatchUsage(std::uint32_t controller, std::uint32_t channels)
{
    try {
        // The store opens its own edit context and commits only after the entry is written; when
        // no record can be had, the context ends without a commit.
        Archive::EditContext context;
        if (auto record = editRecord<ControllerUsage>()) {
            // The 0 is the dirty flag, so the next getControllerPatchUsage returns these channels
            // straight from the record.
            record->patchUsage[controller] = ControllerUsage::PatchUsage{channels, 0};
            context.commit();
        }
    } catch (const Archive::archive_exception&) {
    }
}

} // namespace

// ---- patch usage ----

std::uint32_t getControllerPatchUsage(std::uint32_t controller, const PatchCache& cache)
{
    // This test comes before the cache, so an entry left behind by a controller that no longer
    // holds an object is not returned; the answer is 0.
    if (controller == NoId || !Archive::getFromContext(ProjectArrays::Controller, controller).holdsObject())
        return 0;
    // A cached figure counts only while its dirty flag is 0. A missing or dirty entry falls
    // through to the full calculation below.
    if (const auto record = currentRecord<ControllerUsage>()) {
        const auto it = record->patchUsage.find(controller);
        if (it != record->patchUsage.end() && it->second.dirty == 0)
            return it->second.channels;
    }
    const std::uint32_t channels = PatchUsageCalculator(controller, nullptr, cache).channelCount();
    // storePatchUsage opens and commits a context of its own, so it runs only when the caller has
    // none. Inside a caller's edit the figure is worked out anew on each call, and a dirty entry
    // stays dirty until a call outside an edit replaces it.
    if (!Archive::EditContext::contextExists())
        storePatchUsage(controller, channels);
    return channels;
}

void markControllerPatchUsageDirty(std::uint32_t controller)
{
    // The look at the current record comes first so that nothing is opened for editing without
    // need. A controller with no entry needs no mark, as its usage is calculated anyway, and
    // indexing the map would create an entry for it.
    if (const auto record = currentRecord<ControllerUsage>(); !record || record->patchUsage.count(controller) == 0)
        return;
    if (auto record = editRecord<ControllerUsage>())
        record->patchUsage[controller].dirty = 1;
}

void markControllerPatchDirty(std::uint32_t controller)
{
    markControllerPatchUsageDirty(controller);
}

void markControllerPatchUsageDirtyForSet(const IdBits& controllers)
{
    // Visits the set bits only; an empty set yields npos at once and nothing is marked.
    for (std::size_t id = controllers.find_first(); id != IdBits::npos; id = controllers.find_next(id))
        markControllerPatchUsageDirty(static_cast<std::uint32_t>(id));
}

// ---- unit serials and numbers ----

void addControllerSerial(std::uint32_t controller, std::uint32_t replication, std::uint8_t hardwareType,
                         const QString& serial)
{
    // Units without a serial number would otherwise all share one key per hardware type, and the
    // first of them would be found for the rest.
    if (serial.isEmpty())
        return;
    // The first owner of a serial keeps it: if controller 3 holds it, adding it for controller 5
    // changes nothing. The leading 0 of the key has to match the one in findControllerBySerial.
    if (auto record = editRecord<ControllerUsage>())
        record->replicationControllers.try_emplace({0, hardwareType, serial}, controller, replication);
}

void removeControllerSerials(std::uint32_t controller, std::uint32_t replication)
{
    auto record = editRecord<ControllerUsage>();
    if (!record)
        return;
    // The map is keyed by serial, so the owner can only be found by going through all entries.
    // NoId as replication drops every unit of the controller, any other value just that one unit.
    std::erase_if(record->replicationControllers, [&](const auto& entry) {
        return entry.second.first == controller && (replication == NoId || entry.second.second == replication);
    });
}

std::uint64_t findControllerBySerial(std::uint8_t hardwareType, const QString& serial)
{
    const auto record = currentRecord<ControllerUsage>();
    if (!record)
        return NoPair;
    const auto it = record->replicationControllers.find({0, hardwareType, serial});
    if (it == record->replicationControllers.end())
        return NoPair;
    // The controller goes into the low 32 bits and the replication into the high ones: controller
    // 5 with replication 2 gives 2 * 4294967296 + 5 = 8589934597. Callers compare with NoPair
    // before they split the value.
    return std::uint64_t(it->second.first) | (std::uint64_t(it->second.second) << 32);
}

bool isNodeKeyRecorded(const NodeKey& key)
{
    // A key whose type is held as another alternative than a plain hardware byte yields a null
    // pointer here and counts as not recorded.
    const auto* type = std::get_if<std::uint8_t>(&key.getType());
    return type && isNodeKeyRecorded(*type, key.getSerialNumber());
}

bool isNodeKeyRecorded(std::uint8_t hardwareType, const QString& serial)
{
    // The type is tested first, so hardware that is not a controller is answered with false
    // without a search.
    return Hardware::isControllerType(hardwareType) && findControllerBySerial(hardwareType, serial) != NoPair;
}

void addControllerNumber(std::uint32_t number, std::uint32_t controller)
{
    if (auto record = editRecord<ControllerUsage>())
        record->controllerNumbers.insert(controller, number);
}

void removeControllerNumbers(std::uint32_t controller)
{
    if (auto record = editRecord<ControllerUsage>())
        record->controllerNumbers.erase(controller);
}

std::uint32_t findControllerByNumber(std::uint32_t number)
{
    const auto record = currentRecord<ControllerUsage>();
    return record ? record->controllerNumbers.objectOf(number) : NoId;
}

std::uint32_t getControllerNumber(std::uint32_t controller)
{
    const auto record = currentRecord<ControllerUsage>();
    return record ? record->controllerNumbers.numberOf(controller) : NoId;
}

// ---- layouts ----

void addLayout(const Layout& layout)
{
    // A layout shown by a controller is neither entered for its space nor counted as a feature
    // use. setControllerOfLayout therefore has to run before this for such a layout, and the link
    // must still stand when removeLayout runs, or the counts would be lowered for a layout that
    // never raised them.
    const auto id = static_cast<std::uint32_t>(layout.getObjectId());
    if (isLayoutUsedByController(id))
        return;
    if (auto record = editRecord<SpaceUsage>())
        record->layoutOfSpace[static_cast<std::uint32_t>(layout.getSpaceId())] = id;
    addGuiFeatureUse(GuiFeatureIds::Layouts);
    addSupportedGuiFeature(GuiFeatureIds::StaticScene);
}

void removeLayout(const Layout& layout)
{
    const auto id = static_cast<std::uint32_t>(layout.getObjectId());
    if (isLayoutUsedByController(id))
        return;
    // The space keeps its entry with NoId as the value, so a reader has to test the value and not
    // just whether the space is present.
    if (auto record = editRecord<SpaceUsage>())
        record->layoutOfSpace[static_cast<std::uint32_t>(layout.getSpaceId())] = NoId;
    removeGuiFeatureUse(GuiFeatureIds::Layouts);
    removeSupportedGuiFeature(GuiFeatureIds::StaticScene);
}

bool isLayoutUsedByController(std::uint32_t layout)
{
    const auto record = currentRecord<ControllerUsage>();
    return record && record->controllerOfLayout.count(layout) != 0;
}

void setControllerOfLayout(std::uint32_t layout, std::uint32_t controller)
{
    if (auto record = editRecord<ControllerUsage>())
        record->controllerOfLayout[layout] = controller;
}

void removeControllerOfLayout(std::uint32_t layout)
{
    if (auto record = editRecord<ControllerUsage>())
        record->controllerOfLayout.erase(layout);
}

std::uint32_t getControllerOfLayout(std::uint32_t layout)
{
    const auto record = currentRecord<ControllerUsage>();
    return record ? valueOr(record->controllerOfLayout, layout) : NoId;
}

std::uint32_t getLayoutKindCode(std::uint32_t layout)
{
    // The code 4 is also the answer for a layout id that no controller entry mentions, including
    // one that does not exist.
    return isLayoutUsedByController(layout) ? 98 : 4;
}

void setBackgroundOwner(std::uint32_t element, std::uint32_t array, std::uint32_t object)
{
    addBackgroundElementOwner(element, array, object);
}

void removeBackgroundOwner(std::uint32_t element)
{
    removeBackgroundElementOwner(element);
}

ObjectRef getBackgroundOwner(std::uint32_t element)
{
    // Asks for the committed record, where the controller queries for layouts ask for the current
    // one.
    const auto record = committedRecord<LayoutUsage>();
    if (!record)
        return {};
    const auto it = record->backgroundElementOwners.find(element);
    return it == record->backgroundElementOwners.end() ? ObjectRef{}
                                                        : ObjectRef{it->second.arrayId, it->second.objectId};
}

// ---- controller keys and DMX proxies ----

void setControllerKeyEntry(std::uint32_t key, std::uint32_t controller, bool add)
{
    auto record = editRecord<ControllerUsage>();
    if (!record)
        return;
    // Indexing creates the set for a new key, on removal too, and a set that becomes empty stays
    // in the map. Whether a key is in use shows in the content of its set, not in its presence.
    IdSet& controllers = record->controllersByKey[key];
    if (add)
        controllers.insert(controller);
    else
        controllers.erase(controller);
}

IdSet getControllersOfKey(std::uint32_t key)
{
    const auto record = currentRecord<ControllerUsage>();
    return record ? copyOr(record->controllersByKey, key) : IdSet();
}

bool hasControllerKey(std::uint32_t key, std::uint32_t controller)
{
    return getControllersOfKey(key).count(controller) != 0;
}

void addDmxProxy(std::uint32_t controller, std::uint32_t number)
{
    auto record = editRecord<ControllerUsage>();
    if (!record)
        return;
    // The table and the bits have to change together: findControllerByDmxProxyNumber answers from
    // the table, getDmxProxyBits from the bits.
    record->proxySlots.insert(controller, number);
    setBit(record->usedProxySlots, number, true);
    addGuiFeatureUse(GuiFeatureIds::DmxProxy);
}

void removeDmxProxy(std::uint32_t controller)
{
    auto record = editRecord<ControllerUsage>();
    if (!record)
        return;
    // Erasing returns the number the controller held, which is needed to clear the right bit. A
    // controller without a proxy gives NoId, and the return below then keeps the feature count
    // from falling for a proxy that was not there.
    const std::uint32_t number = record->proxySlots.erase(controller);
    if (number == NoId)
        return;
    setBit(record->usedProxySlots, number, false);
    removeGuiFeatureUse(GuiFeatureIds::DmxProxy);
}

IdBits getDmxProxyBits()
{
    const auto record = committedRecord<ControllerUsage>();
    // Without a record the result is forty cleared bits, so callers see every number as free.
    return record ? record->usedProxySlots : IdBits(40);
}

std::uint32_t findControllerByDmxProxyNumber(std::uint32_t number, bool current)
{
    const auto record = current ? currentRecord<ControllerUsage>() : committedRecord<ControllerUsage>();
    return record ? record->proxySlots.objectOf(number) : NoId;
}

std::uint32_t findControllerWithIdBit(std::uint32_t id)
{
    Archive::ArrayIterator it = Archive::getIteratorFromContext(ProjectArrays::Controller);
    while (it.next()) {
        // The bit is looked up in the controller's pass-through buses. There is no index for this,
        // so the controllers are gone through in turn and the first match wins.
        if (const auto controller = it.getAs<Controller>(); controller && testBit(controller->getPassThroughBuses(), id))
            return static_cast<std::uint32_t>(it.getObjectId());
    }
    return NoId;
}

} // namespace UsageTracker
