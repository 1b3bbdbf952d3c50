// Output universes by controller, address, number and node, and the KiNET
// power supplies by number, IP address and port.
//
// Address order: by kind, then kinds 8, 128 and 256 by number and port, kinds
// 64 and 512 by the whole number, every other kind by the low 16 bits of the
// number. Two addresses that order neither way are the same output.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/hardware.h"
#include "model/core/remote_device.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"

namespace UsageTracker {

using namespace UsageRecords;
using namespace Lookup;

namespace {

// Size of a bit set in universeNumbersByOwner, which has one for each controller and numbered kind
// in use.
constexpr std::uint32_t NumberedBits = 65535;

// These kinds are recorded as bits per controller. indexUniverseOutput and isUniverseAddressUsed
// both ask here, which keeps writing and reading on the same structure.
bool isNumberedKind(std::uint16_t kind)
{
    return kind == 1 || kind == 2 || kind == 4 || kind == 16 || kind == 1024;
}

// The GUI feature whose use a universe of the kind counts; -1 for none.
std::uint32_t featureOfKind(std::uint16_t kind)
{
    // Kinds not listed, such as 1, 512 and 1024, have no feature, and addUniverse and
    // removeUniverse then leave the counts alone. Kinds 128 and 256 share a feature, so their
    // universes add up in one count.
    switch (kind) {
    case 2:
        return GuiFeatureIds::Wendlorn;
    case 4:
        return GuiFeatureIds::ArtNet;
    case 8:
        return GuiFeatureIds::Kinet;
    case 16:
        return GuiFeatureIds::Sacn;
    case 32:
        return GuiFeatureIds::DviDisplayPort;
    case 64:
        return GuiFeatureIds::QvnDmx;
    case 128:
    case 256:
        return GuiFeatureIds::Jdz;
    default: return NoId;
    }
}

// Drops the key along with its last id, so an empty map means there are no universes;
// hasDmxNodeUniverses and hasSdiNodeUniverses rely on that. An unknown key is ignored, which lets
// removeUniverse pass a universe without a controller.
void eraseFromSet(std::map<std::uint32_t, IdSet>& map, std::uint32_t key, std::uint32_t id)
{
    const auto it = map.find(key);
    if (it == map.end())
        return;
    it->second.erase(id);
    if (it->second.empty())
        map.erase(it);
}

// The universes a remote device drives, by its hardware type, set in
// `universes` when given; `found` tells whether there is any.
void collectDeviceUniverses(const UniverseUsage& record, const RemoteDevice& device, IdBits* universes, bool& found)
{
    // The flag is only set to true here, so the caller must start it at false. With null for the
    // bit set, the call just answers whether the device has a universe.
    const auto id = static_cast<std::uint32_t>(device.getObjectId());
    const auto add = [&](std::uint32_t universe) {
        found = true;
        if (universes)
            setBit(*universes, universe, true);
    };
    const std::uint8_t type = device.getType();
    // The type decides how a device is tied to its universes. These types have at most one, filed
    // under the device's own id. A type named in none of the branches yields nothing.
    if ((type >= 101 && type <= 103) || type == 119) {
        if (const auto it = record.universeOfNode64.find(id); it != record.universeOfNode64.end())
            add(it->second);
    } else if (type == 109 || type == 110 || type == 114) {
        // A node's ports switch between DMX and SDI output: both sets count.
        for (const auto* nodes : {&record.universesOfNode128, &record.universesOfNode256}) {
            if (const auto it = nodes->find(id); it != nodes->end()) {
                for (std::uint32_t universe : it->second)
                    add(universe);
            }
        }
    } else if (type == 106 || type == 115) {
        // These types reach their universes through DALI interfaces, one per bus. With two buses
        // on interfaces 7 and -1, the universe filed under number 7 is added and the second bus is
        // skipped.
        const int buses = Hardware::getRemoteDeviceDaliPortCount(type);
        for (int bus = 0; bus < buses; ++bus) {
            const std::int32_t interface = device.getDaliInterfaceId(bus);
            // Must come before the cast below, which would turn a negative id into a large key.
            if (interface < 0)
                continue;
            const auto it = record.universeOfNumber512.find(static_cast<std::uint32_t>(interface));
            if (it != record.universeOfNumber512.end())
                add(it->second);
        }
    }
}

} // namespace

// Turns the protocol into the 16-bit kind that the other functions branch on. Adding, removing and
// indexing go through it, so they agree on the key.
UniverseAddressKey addressKeyOf(const Universe& universe)
{
    const Universe::Address& address = universe.getAddress();
    return UniverseAddressKey{static_cast<std::uint16_t>(address.protocol), address.number, address.port};
}

// Works in three steps: the owner and address entries, the index for the kind, and the feature
// count. removeUniverse undoes the same three, so a change to one needs its match in the other.
void addUniverse(const Universe& universe)
{
    const auto id = static_cast<std::uint32_t>(universe.getObjectId());
    const std::uint32_t controller = universe.getControllerId();
    const UniverseAddressKey address = addressKeyOf(universe);
    if (auto record = editRecord<UniverseUsage>()) {
        // A universe without a controller has no owner set, but it is still filed by address, with
        // NoId in the controller's place.
        if (controller != NoId)
            record->universesByOwner[controller].insert(id);
        record->universeOfAddress[{controller, address}] = id;
    }
    indexUniverseOutput(universe, true);
    if (const std::uint32_t feature = featureOfKind(address.kind); feature != NoId)
        addGuiFeatureUse(feature);
}

// The keys are worked out from the universe as it is now. Call this before its controller or
// address changes, or the entries under the old values stay.
void removeUniverse(const Universe& universe)
{
    const auto id = static_cast<std::uint32_t>(universe.getObjectId());
    const std::uint32_t controller = universe.getControllerId();
    const UniverseAddressKey address = addressKeyOf(universe);
    if (auto record = editRecord<UniverseUsage>()) {
        eraseFromSet(record->universesByOwner, controller, id);
        record->universeOfAddress.erase({controller, address});
    }
    indexUniverseOutput(universe, false);
    if (const std::uint32_t feature = featureOfKind(address.kind); feature != NoId)
        removeGuiFeatureUse(feature);
}

// Files the output where its kind is looked up: kind 8 by supply and port, the numbered kinds as
// bits per controller, 32 as one universe per controller, 64 and 512 by number whatever the
// controller, and 128 and 256 as a set per node, since several ports of a node can each have a
// universe.
void indexUniverseOutput(const Universe& universe, bool add)
{
    const auto id = static_cast<std::uint32_t>(universe.getObjectId());
    const std::uint32_t controller = universe.getControllerId();
    const UniverseAddressKey address = addressKeyOf(universe);
    if (address.kind == 8) {
        if (auto record = editRecord<KinetPowerSupplyUsage>()) {
            if (add) {
                // For kind 8 the address number is the supply's id, which findKinetUniverse later
                // uses with the port as its key.
                record->universePorts.insert(KinetPortEntry{id, address.number, address.port});
            } else {
                // The universe id is enough to find the entry, so a removal does not depend on the
                // supply or port.
                auto& byUniverse = record->universePorts.get<KinetPowerSupplyUsage::ByUniverse>();
                byUniverse.erase(id);
            }
        }
    } else if (auto record = editRecord<UniverseUsage>()) {
        if (isNumberedKind(address.kind)) {
            auto& byKind = record->universeNumbersByOwner[controller];
            // The bit set is made at full size the first time a controller meets this kind, so
            // later numbers need no resizing.
            auto it = byKind.find(address.kind);
            if (it == byKind.end())
                it = byKind.emplace(address.kind, IdBits(NumberedBits)).first;
            // Number 0xFFFF has no bit: the set holds 0 to 65534.
            setBit(it->second, address.number & 0xFFFFu, add);
        } else if (address.kind == 32) {
            if (add)
                record->universeOfOwner32[controller] = id;
            else
                record->universeOfOwner32.erase(controller);
        } else if (address.kind == 64 || address.kind == 512) {
            auto& map = address.kind == 64 ? record->universeOfNode64 : record->universeOfNumber512;
            if (add)
                map[address.number] = id;
            else
                map.erase(address.number);
        } else if (address.kind == 128 || address.kind == 256) {
            auto& map = address.kind == 128 ? record->universesOfNode128 : record->universesOfNode256;
            if (add)
                map[address.number].insert(id);
            else
                eraseFromSet(map, address.number, id);
        }
    }
    // Reserved ids are filed for all kinds, including 8, whose other data goes to the power supply
    // record.
    for (std::uint32_t number : universe.getReservedIds())
        setUniverseNumber(number, id, add);
}

void setUniverseNumber(std::uint32_t number, std::uint32_t universe, bool add)
{
    // Number 0 counts as no number and is not filed. getUniverseOfNumber and isUniverseNumberUsed
    // treat it the same way.
    if (number == 0)
        return;
    auto record = editRecord<UniverseUsage>();
    if (!record)
        return;
    // try_emplace leaves the first universe in place when another one brings the same number.
    if (add)
        record->universeOfTaggedId.try_emplace(number, universe);
    else
        record->universeOfTaggedId.erase(number);
}

void setKinetPowerSupplyAddress(std::uint32_t ipAddress, std::uint32_t supply, bool add)
{
    // Address 0 counts as none, which matches findKinetPowerSupplyByAddress answering NoId for it.
    if (ipAddress == 0)
        return;
    auto record = editRecord<KinetPowerSupplyUsage>();
    if (!record)
        return;
    if (add)
        record->setAddress(ipAddress, supply);
    else
        record->eraseAddress(ipAddress, supply);
}

IdSet getControllerUniverses(std::uint32_t controller)
{
    const auto record = currentRecord<UniverseUsage>();
    return record ? copyOr(record->universesByOwner, controller) : IdSet();
}

// Covers all kinds, since addUniverse files each address in this map. By the address order, kind 2
// with number 0x10005 finds the universe at number 5. Pass NoId as the controller for universes
// that have none.
std::uint32_t findUniverseByAddress(std::uint32_t controller, const UniverseAddressKey& address)
{
    const auto record = currentRecord<UniverseUsage>();
    return record ? valueOr(record->universeOfAddress, std::pair{controller, address}) : NoId;
}

// Asks the index of the kind, not universeOfAddress. The controller counts for the numbered kinds
// and for 32, but not for 64 and 512. Kinds 8, 128 and 256 answer false here;
// findUniverseByAddress looks those up.
bool isUniverseAddressUsed(std::uint32_t controller, const UniverseAddressKey& address)
{
    const auto record = currentRecord<UniverseUsage>();
    if (!record)
        return false;
    if (isNumberedKind(address.kind)) {
        const auto owner = record->universeNumbersByOwner.find(controller);
        if (owner == record->universeNumbersByOwner.end())
            return false;
        const auto bits = owner->second.find(address.kind);
        // Uses the same mask as when the bit was set, so number 0x10005 tests bit 5.
        return bits != owner->second.end() && testBit(bits->second, address.number & 0xFFFFu);
    }
    switch (address.kind) {
    case 32: return record->universeOfOwner32.count(controller) != 0;
    case 64: return record->universeOfNode64.count(address.number) != 0;
    case 512: return record->universeOfNumber512.count(address.number) != 0;
    default: return false;
    }
}

// Stops at the first controller that uses the address. For kinds 64 and 512 that first controller
// settles the answer, as their lookup ignores it. With no controllers the answer is false.
bool isUniverseAddressUsedAnywhere(const UniverseAddressKey& address)
{
    Archive::ArrayIterator it = Archive::getIteratorFromContext(ProjectArrays::Controller);
    while (it.next()) {
        if (isUniverseAddressUsed(static_cast<std::uint32_t>(it.getObjectId()), address))
            return true;
    }
    return false;
}

// The interface id is the address number of a kind 512 universe.
std::uint32_t getUniverseOfDaliInterface(std::uint32_t interface)
{
    const auto record = currentRecord<UniverseUsage>();
    return record ? valueOr(record->universeOfNumber512, interface) : NoId;
}

// Adds bits and clears none, which lets the callers below gather several devices in one set. A
// device that is not found adds nothing.
void addRemoteDeviceUniverses(std::uint32_t device, IdBits& universes)
{
    const Archive::ConstObjectPtr<RemoteDevice> object(Archive::getFromContext(RemoteDevice::_getArrayId(), device));
    const auto record = currentRecord<UniverseUsage>();
    if (!object || !record)
        return;
    bool found = false;
    collectDeviceUniverses(*record, *object, &universes, found);
}

IdBits getRemoteDeviceUniverses(std::uint32_t device)
{
    IdBits universes = arrayBits(ProjectArrays::Universe);
    addRemoteDeviceUniverses(device, universes);
    return universes;
}

// A universe driven by several devices comes out once: devices with universes 2, 5 and 5, 9 give
// 2, 5 and 9.
IdBits getUniversesOfRemoteDevices(const IdBits& devices)
{
    IdBits universes = arrayBits(ProjectArrays::Universe);
    forEachBit(devices, [&](std::uint32_t device) { addRemoteDeviceUniverses(device, universes); });
    return universes;
}

IdBits getUniversesOfRemoteDeviceSet(const IdSet& devices)
{
    IdBits universes = arrayBits(ProjectArrays::Universe);
    for (std::uint32_t device : devices)
        addRemoteDeviceUniverses(device, universes);
    return universes;
}

// Pairs Archive::get with the committed record, where addRemoteDeviceUniverses pairs the context
// with the current record. Keep each pair together, so a device is matched against indexes read
// the same way.
bool hasRemoteDeviceUniverse(std::uint32_t device)
{
    const Archive::ConstObjectPtr<RemoteDevice> object(Archive::get(RemoteDevice::_getArrayId(), device));
    const auto record = committedRecord<UniverseUsage>();
    if (!object || !record)
        return false;
    bool found = false;
    collectDeviceUniverses(*record, *object, nullptr, found);
    return found;
}

bool isRemoteDeviceOutputOnController(std::uint32_t device, std::uint32_t controller)
{
    const Archive::ConstObjectPtr<RemoteDevice> object(Archive::get(RemoteDevice::_getArrayId(), device));
    const auto record = committedRecord<UniverseUsage>();
    if (!object || !record)
        return false;
    // A controller that owns no universes is settled here, before any are gathered for the device.
    const auto owned = record->universesByOwner.find(controller);
    if (owned == record->universesByOwner.end())
        return false;
    const std::uint8_t type = object->getType();
    IdBits universes = arrayBits(ProjectArrays::Universe);
    bool found = false;
    collectDeviceUniverses(*record, *object, &universes, found);
    if (type == 106 || type == 115) {
        // The first bus whose interface has a universe decides.
        const std::size_t first = universes.find_first();
        return first != IdBits::npos && owned->second.count(static_cast<std::uint32_t>(first)) != 0;
    }
    // For the other types one shared universe is enough: if the device has 4 and 9 and the
    // controller owns 9 and 12, the answer is true.
    for (std::size_t universe = universes.find_first(); universe != IdBits::npos;
         universe = universes.find_next(universe)) {
        if (owned->second.count(static_cast<std::uint32_t>(universe)) != 0)
            return true;
    }
    return false;
}

std::vector<UniverseAddressKey> getUniverseAddresses()
{
    std::vector<UniverseAddressKey> addresses;
    if (const auto record = committedRecord<UniverseUsage>()) {
        // The keys pair a controller with an address, so an address in use under two controllers
        // is listed twice.
        for (const auto& [key, universe] : record->universeOfAddress)
            addresses.push_back(key.second);
    }
    return addresses;
}

std::vector<UniverseAddressKey> getUniverseAddressesOfKind(std::uint16_t kind)
{
    std::vector<UniverseAddressKey> addresses = getUniverseAddresses();
    std::erase_if(addresses, [kind](const UniverseAddressKey& address) { return address.kind != kind; });
    return addresses;
}

bool hasDmxNodeUniverses()
{
    const auto record = committedRecord<UniverseUsage>();
    return record && !record->universesOfNode128.empty();
}

bool hasSdiNodeUniverses()
{
    const auto record = committedRecord<UniverseUsage>();
    return record && !record->universesOfNode256.empty();
}

bool isUniverseNumberUsed(std::uint32_t number)
{
    return number != 0 && getUniverseOfNumber(number) != NoId;
}

std::uint32_t getUniverseOfNumber(std::uint32_t number)
{
    const auto record = currentRecord<UniverseUsage>();
    return record && number != 0 ? valueOr(record->universeOfTaggedId, number) : NoId;
}

std::uint32_t findEdmxPassThroughBusOfUniverse(std::uint32_t universe)
{
    // Asks the buses one by one, so the cost grows with their number. The first bus that has the
    // universe wins.
    Archive::ArrayIterator it = Archive::getIteratorFromContext(EdmxPassThroughBus::_getArrayId());
    while (it.next()) {
        if (const auto bus = it.getAs<EdmxPassThroughBus>(); bus && bus->hasUniverse(universe))
            return static_cast<std::uint32_t>(it.getObjectId());
    }
    return NoId;
}

bool isKinetPowerSupplyAddressUsed(std::uint32_t ipAddress)
{
    return isKinetPowerSupplyUsed(ipAddress);
}

std::uint32_t findKinetPowerSupplyByAddress(std::uint32_t ipAddress)
{
    const auto record = currentRecord<KinetPowerSupplyUsage>();
    return record && ipAddress != 0 ? record->supplyOfAddress(ipAddress) : NoId;
}

std::uint32_t findKinetPowerSupplyByNumber(std::uint32_t number)
{
    const auto record = currentRecord<KinetPowerSupplyUsage>();
    return record ? valueOr(record->supplyByNumber, number) : NoId;
}

std::uint32_t findKinetUniverse(std::uint32_t supply, std::uint32_t port)
{
    const auto record = currentRecord<KinetPowerSupplyUsage>();
    if (!record)
        return NoId;
    // The entries come from indexUniverseOutput, which adds them for kind 8 only, so universes of
    // other kinds are not found here.
    const auto& byAddress = record->universePorts.get<KinetPowerSupplyUsage::ByAddress>();
    const auto it = byAddress.find(std::pair{supply, port});
    return it == byAddress.end() ? NoId : it->universeId;
}

std::uint32_t getKinetPowerSupplyOfUniverse(std::uint32_t universe)
{
    const auto record = currentRecord<KinetPowerSupplyUsage>();
    if (!record)
        return NoId;
    // Reads the same entries the other way round, from universe to supply.
    const auto& byUniverse = record->universePorts.get<KinetPowerSupplyUsage::ByUniverse>();
    const auto it = byUniverse.find(universe);
    return it == byUniverse.end() ? NoId : it->supplyId;
}

IdBits getUniversesOfKinetPowerSupplies(const IdBits& supplies)
{
    IdBits universes = arrayBits(ProjectArrays::Universe);
    const auto record = committedRecord<KinetPowerSupplyUsage>();
    if (!record)
        return universes;
    const auto& byAddress = record->universePorts.get<KinetPowerSupplyUsage::ByAddress>();
    forEachBit(supplies, [&](std::uint32_t supply) {
        const Archive::ConstObjectPtr<KinetPowerSupply> object(Archive::get(KinetPowerSupply::_getArrayId(), supply));
        // Without the object there is no port count to compare with, so the supply's entries are
        // passed over.
        if (!object)
            return;
        // The supply's entries lie together in address order: no walk over every port count.
        for (auto it = byAddress.lower_bound(std::pair{supply, 0u}); it != byAddress.end() && it->supplyId == supply;
             ++it) {
            // Ports count from 0, so a supply with 8 ports covers 0 to 7. Of entries at ports 0, 1
            // and 9, the first two set their universes and the third is left out.
            if (it->port < object->getPortCount())
                setBit(universes, it->universeId, true);
        }
    });
    return universes;
}

} // namespace UsageTracker
