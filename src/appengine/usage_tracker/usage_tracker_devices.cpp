// Remote devices by controller, address, serial number, station and touch
// configuration; the triggers that name a device by its address; the hosts
// of DALI interfaces and how many interfaces each controller hosts.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/hardware.h"
#include "model/core/remote_device.h"
#include "model/interfaces/interface_configuration.h"
#include "model/output/controller.h"

namespace UsageTracker {

using namespace UsageRecords;
using namespace Lookup;

namespace {

RemoteDeviceAddress addressOf(const RemoteDevice& device)
{
    // Number and type form the address together, so devices of different types can have the same
    // number without clashing.
    return {device.getType(), device.getNumber()};
}

bool isTouchDevice(std::uint8_t type)
{
    return type >= 116 && type <= 118;
}

bool servesStation(std::uint8_t type)
{
    return type >= 111 && type <= 113;
}

// (features supplied, features used) by hardware type.
struct DeviceFeatures
{
    std::vector<GuiFeature> supplied;
    std::vector<GuiFeature> used;
};

DeviceFeatures featuresOf(std::uint8_t type)
{
    // Each type falls into one branch at most, so nothing is counted twice. Types without a
    // branch, such as 108 or the station types 111 to 113, give two empty lists.
    if ((type >= 101 && type <= 103) || type == 119)
        return {{GuiFeatureIds::QvnDmx, GuiFeatureIds::DigitalAnalogIo, GuiFeatureIds::Serial}, {}};
    if (type == 104 || type == 107)
        return {{GuiFeatureIds::ZwfButtonStation}, {}};
    if (type == 105)
        return {{GuiFeatureIds::Midi, GuiFeatureIds::Timecode, GuiFeatureIds::Audio}, {}};
    if (type == 106 || type == 115)
        return {{}, {GuiFeatureIds::Dali}};
    if (type == 109 || type == 110 || type == 114)
        return {{}, {GuiFeatureIds::Jdz}};
    if (isTouchDevice(type))
        return {{}, {GuiFeatureIds::TouchDevices}};
    return {};
}

void countFeatures(std::uint8_t type, bool add)
{
    // Adding and removing read the same table, so the counts balance as long as a device is
    // removed with the type it was added with.
    const DeviceFeatures features = featuresOf(type);
    for (GuiFeature feature : features.supplied)
        add ? addSupportedGuiFeature(feature) : removeSupportedGuiFeature(feature);
    for (GuiFeature feature : features.used)
        add ? addGuiFeatureUse(feature) : removeGuiFeatureUse(feature);
}

// The controller whose count a host raises: the host itself, or the device's controller now.
std::uint32_t countingController(std::uint32_t hostArray, std::uint32_t host)
{
    if (hostArray == ProjectArrays::Controller)
        return host;
    // A host from any other array has no controller to count for; NoId makes changeInterfaceCount
    // do nothing.
    if (hostArray != ProjectArrays::RemoteDevice)
        return NoId;
    const Archive::ConstObjectPtr<RemoteDevice> device(Archive::getFromContext(ProjectArrays::RemoteDevice, host));
    return device ? device->getController() : NoId;
}

void changeInterfaceCount(DaliInterfaceUsage& record, std::uint32_t controller, int change)
{
    if (controller == NoId)
        return;
    const auto it = record.interfaceCountOfController.try_emplace(controller, 0).first;
    // The sum is signed and 64 bits wide, so 0 - 1 gives -1 and not 4294967295. A first interface
    // gives 0 + 1 = 1, and its removal 1 - 1 = 0, which erases the entry. Lowering a controller
    // that has no entry creates one at 0 and erases it again.
    const std::int64_t count = std::int64_t(it->second) + change;
    if (count <= 0)
        record.interfaceCountOfController.erase(it);
    else
        it->second = static_cast<std::uint32_t>(count);
}

} // namespace

// Enters the device in each index from its present values. removeRemoteDevice undoes this the same
// way, so the two calls belong in pairs around a change of type, address or controller.
void addRemoteDevice(const RemoteDevice& device)
{
    const auto id = static_cast<std::uint32_t>(device.getObjectId());
    const std::uint8_t type = device.getType();
    addSupportedGuiFeature(GuiFeatureIds::Qvn);
    setRemoteDeviceAddress(addressOf(device), id);
    addRemoteDeviceToController(id, device.getController());
    for (const auto& [replication, serial] : device.getSerialNumbers())
        addRemoteDeviceSerial(id, replication, type, serial);
    countFeatures(type, true);
    // These are the types that featuresOf counts as DALI users. The three branches exclude each
    // other, so a device has DALI buses, a station or a touch configuration, but not two of them.
    if (type == 106 || type == 115) {
        const int buses = Hardware::getRemoteDeviceDaliPortCount(type);
        for (int bus = 0; bus < buses; ++bus) {
            const std::int32_t interface = device.getDaliInterfaceId(bus);
            // The ids are signed and a negative one means that the bus has no interface. The test
            // has to precede the cast, which would turn -1 into 4294967295.
            if (interface >= 0)
                setDaliInterfaceHost(static_cast<std::uint32_t>(interface), ProjectArrays::RemoteDevice, id,
                                     static_cast<std::uint32_t>(bus));
        }
    } else if (servesStation(type)) {
        const std::int32_t station = device.getStationId();
        if (station >= 0) {
            // A station keeps the first device that named it; a later device with the same station
            // changes nothing here.
            if (auto record = editRecord<RemoteDeviceUsage>())
                record->deviceOfAssignment.try_emplace(static_cast<std::uint32_t>(station), id);
        }
    } else if (isTouchDevice(type)) {
        const std::int32_t configuration = device.getTouchDeviceInterfaceId();
        if (configuration >= 0)
            setTouchDeviceAssignment(static_cast<std::uint32_t>(configuration), id, true);
    }
}

// Reads type, address, controller and bus interfaces from the device itself, so it must still hold
// the values it was added with. Called after a change, it would look under the new address and
// controller and leave the old entries behind.
void removeRemoteDevice(const RemoteDevice& device)
{
    const auto id = static_cast<std::uint32_t>(device.getObjectId());
    const std::uint8_t type = device.getType();
    removeSupportedGuiFeature(GuiFeatureIds::Qvn);
    if (auto record = editRecord<RemoteDeviceUsage>())
        record->eraseAddress(addressOf(device), id);
    removeRemoteDeviceFromController(id, device.getController());
    // NoId drops the serials of all replications by owner, without relying on the serial list the
    // device has now.
    removeRemoteDeviceSerials(id, NoId);
    if (type == 106 || type == 115) {
        const int buses = Hardware::getRemoteDeviceDaliPortCount(type);
        for (int bus = 0; bus < buses; ++bus) {
            const std::int32_t interface = device.getDaliInterfaceId(bus);
            if (interface >= 0)
                removeDaliInterfaceHost(static_cast<std::uint32_t>(interface));
        }
    } else if (servesStation(type)) {
        const std::int32_t station = device.getStationId();
        if (auto record = editRecord<RemoteDeviceUsage>(); record && station >= 0) {
            const auto it = record->deviceOfAssignment.find(static_cast<std::uint32_t>(station));
            // The station may belong to another device that named it first, so the entry goes only
            // if it is this device's own.
            if (it != record->deviceOfAssignment.end() && it->second == id)
                record->deviceOfAssignment.erase(it);
        }
    } else if (isTouchDevice(type)) {
        if (auto record = editRecord<RemoteDeviceUsage>()) {
            // All configurations are searched, not just the device's present one, as
            // setTouchDeviceAssignment can have put it under others. The erase returns the next
            // entry, which keeps the loop valid while emptied sets are dropped.
            for (auto it = record->devicesByAssignment.begin(); it != record->devicesByAssignment.end();) {
                it->second.erase(id);
                it = it->second.empty() ? record->devicesByAssignment.erase(it) : std::next(it);
            }
        }
    }
    countFeatures(type, false);
}

void setRemoteDeviceAddress(RemoteDeviceAddress address, std::uint32_t device)
{
    auto record = editRecord<RemoteDeviceUsage>();
    if (!record)
        return;
    // NoId as device frees the address. Any other device replaces the previous holder, unlike
    // serial numbers, where the first holder stays.
    if (device == NoId)
        record->deviceByAddress.erase(address);
    else
        record->deviceByAddress[address] = device;
}

void addRemoteDeviceToController(std::uint32_t device, std::uint32_t controller)
{
    // Without this test all devices that have no controller would gather under NoId as if it were
    // one.
    if (controller == NoId)
        return;
    if (auto record = editRecord<RemoteDeviceUsage>())
        record->devicesOfController[controller].insert(device);
}

void removeRemoteDeviceFromController(std::uint32_t device, std::uint32_t controller)
{
    if (controller == NoId)
        return;
    auto record = editRecord<RemoteDeviceUsage>();
    if (!record)
        return;
    // Uses find so that removal creates no entry for an unknown controller. An emptied set stays,
    // which reads the same as no entry in getControllerRemoteDevices.
    if (const auto it = record->devicesOfController.find(controller); it != record->devicesOfController.end())
        it->second.erase(device);
}

void addRemoteDeviceSerial(std::uint32_t device, std::uint32_t replication, std::uint8_t hardwareType,
                           const QString& serial)
{
    if (serial.isEmpty())
        return;
    // An existing serial of the same type keeps its first device. The leading 0 is part of the key
    // and has to be the same in findRemoteDeviceBySerial.
    if (auto record = editRecord<RemoteDeviceUsage>())
        record->deviceBySerial.try_emplace(DeviceSerialKey{0, hardwareType, serial}, device, replication);
}

void removeRemoteDeviceSerials(std::uint32_t device, std::uint32_t replication)
{
    auto record = editRecord<RemoteDeviceUsage>();
    if (!record)
        return;
    // Entries are matched by their value, as the key holds only the serial and type; NoId as
    // replication matches all units of the device.
    std::erase_if(record->deviceBySerial, [&](const auto& entry) {
        return entry.second.first == device && (replication == NoId || entry.second.second == replication);
    });
}

void setTouchDeviceAssignment(std::uint32_t configuration, std::uint32_t device, bool add)
{
    auto record = editRecord<RemoteDeviceUsage>();
    if (!record)
        return;
    // Adding creates the set when needed; removing does not, and leaves an emptied set in place.
    if (add)
        record->devicesByAssignment[configuration].insert(device);
    else if (const auto it = record->devicesByAssignment.find(configuration); it != record->devicesByAssignment.end())
        it->second.erase(device);
}

void addAddressUser(RemoteDeviceAddress address, std::uint32_t userArray, std::uint32_t user)
{
    if (auto record = editRecord<RemoteDeviceUsage>())
        record->usersByAddress[{address, userArray}].insert(user);
}

void removeAddressUser(RemoteDeviceAddress address, std::uint32_t userArray, std::uint32_t user)
{
    auto record = editRecord<RemoteDeviceUsage>();
    if (!record)
        return;
    const auto it = record->usersByAddress.find({address, userArray});
    if (it == record->usersByAddress.end())
        return;
    it->second.erase(user);
    // Emptied sets are dropped, so the map holds only addresses that some user names.
    if (it->second.empty())
        record->usersByAddress.erase(it);
}

void setDaliInterfaceHost(std::uint32_t interface, std::uint32_t hostArray, std::uint32_t host, std::uint32_t bus)
{
    if (interface == NoId)
        return;
    // An interface that has a host keeps it, and returning here also keeps the controller's count
    // from rising twice. To change the host, removeDaliInterfaceHost has to come first.
    if (const auto current = currentRecord<DaliInterfaceUsage>();
        !current || current->hostOfInterface.count(interface) != 0)
        return;
    const std::uint32_t controller = countingController(hostArray, host);
    auto record = editRecord<DaliInterfaceUsage>();
    if (!record)
        return;
    // The controller that is counted is stored with the host, and may be NoId for a device without
    // one; then neither this call nor the removal touches a count. Moving the device later does
    // not move the count: its interfaces have to be removed and set again for the new controller
    // to count them.
    record->hostOfInterface.emplace(interface, DaliHost{hostArray, host, bus, controller});
    changeInterfaceCount(*record, controller, 1);
}

void removeDaliInterfaceHost(std::uint32_t interface)
{
    auto record = editRecord<DaliInterfaceUsage>();
    if (!record)
        return;
    const auto it = record->hostOfInterface.find(interface);
    if (it == record->hostOfInterface.end())
        return;
    // The controller counted then, not the device's controller now: a device
    // moved to another controller since would leave both counts wrong.
    changeInterfaceCount(*record, it->second.countedController, -1);
    // Erased last, because the count above is lowered with the controller kept in this very entry.
    record->hostOfInterface.erase(it);
}

ObjectRef getDaliInterfaceHost(std::uint32_t interface)
{
    const auto record = currentRecord<DaliInterfaceUsage>();
    if (!record)
        return {};
    const auto it = record->hostOfInterface.find(interface);
    return it == record->hostOfInterface.end() ? ObjectRef{} : ObjectRef{it->second.arrayId, it->second.hostId};
}

std::uint32_t getDaliInterfaceHostBus(std::uint32_t interface)
{
    const auto record = currentRecord<DaliInterfaceUsage>();
    if (!record)
        return NoId;
    const auto it = record->hostOfInterface.find(interface);
    // NoId stands for no host, since 0 is a valid bus.
    return it == record->hostOfInterface.end() ? NoId : it->second.port;
}

bool hasDaliInterfaceHost(std::uint32_t interface)
{
    const auto record = currentRecord<DaliInterfaceUsage>();
    return record && record->hostOfInterface.count(interface) != 0;
}

std::uint32_t getDaliInterfaceCountOfController(std::uint32_t controller)
{
    const auto record = currentRecord<DaliInterfaceUsage>();
    // No entry means 0, which fits changeInterfaceCount erasing entries that fall to zero.
    return record ? valueOr(record->interfaceCountOfController, controller, 0u) : 0;
}

bool isRemoteDeviceNumberUsed(RemoteDeviceAddress address)
{
    // This asks the committed record, while findRemoteDeviceByAddress asks the current one, so the
    // two can differ during an edit.
    const auto record = committedRecord<RemoteDeviceUsage>();
    return record && record->deviceByAddress.count(address) != 0;
}

std::uint32_t findRemoteDeviceByAddress(RemoteDeviceAddress address)
{
    const auto record = currentRecord<RemoteDeviceUsage>();
    return record ? valueOr(record->deviceByAddress, address) : NoId;
}

std::uint32_t getRemoteDeviceOfStation(std::uint32_t station)
{
    const auto record = committedRecord<RemoteDeviceUsage>();
    return record ? valueOr(record->deviceOfAssignment, station) : NoId;
}

IdSet getControllerRemoteDevices(std::uint32_t controller)
{
    const auto record = committedRecord<RemoteDeviceUsage>();
    return record ? copyOr(record->devicesOfController, controller) : IdSet();
}

std::uint32_t getControllerRemoteDeviceCount(std::uint32_t controller)
{
    return static_cast<std::uint32_t>(getControllerRemoteDevices(controller).size());
}

std::uint64_t findRemoteDeviceBySerial(std::uint8_t hardwareType, const QString& serial)
{
    const auto record = currentRecord<RemoteDeviceUsage>();
    if (!record)
        return NoPair;
    const auto it = record->deviceBySerial.find(DeviceSerialKey{0, hardwareType, serial});
    if (it == record->deviceBySerial.end())
        return NoPair;
    // Packed like the controller serials, with the device in the low half: device 7 with
    // replication 1 gives 4294967296 + 7 = 4294967303.
    return std::uint64_t(it->second.first) | (std::uint64_t(it->second.second) << 32);
}

IdSet getAddressUsers(RemoteDeviceAddress address, std::uint32_t userArray)
{
    const auto record = committedRecord<RemoteDeviceUsage>();
    // The pair has to be built in the order used by addAddressUser, address first and array
    // second.
    return record ? copyOr(record->usersByAddress, std::pair{address, userArray}) : IdSet();
}

IdSet getConfigurationTouchDevices(std::uint32_t configuration)
{
    const auto record = currentRecord<RemoteDeviceUsage>();
    return record ? copyOr(record->devicesByAssignment, configuration) : IdSet();
}

bool isTouchDeviceAssigned(std::uint32_t configuration, std::uint32_t device)
{
    return getConfigurationTouchDevices(configuration).count(device) != 0;
}

// Joins two sources: the configurations of the controller's touch devices and, for one controller
// model, the one the controller has itself. The result is a set, so two devices with the same
// configuration add it once.
IdSet getControllerInterfaceConfigurations(std::uint32_t controller)
{
    IdSet configurations;
    for (std::uint32_t id : getControllerRemoteDevices(controller)) {
        const Archive::ConstObjectPtr<RemoteDevice> device(Archive::get(ProjectArrays::RemoteDevice, id));
        // A device id may no longer lead to an object, so the pointer is tested first. A negative
        // configuration id means none and must not reach the cast.
        if (device && isTouchDevice(device->getType()) && device->getTouchDeviceInterfaceId() >= 0)
            configurations.insert(static_cast<std::uint32_t>(device->getTouchDeviceInterfaceId()));
    }
    const Archive::ConstObjectPtr<Controller> object(Archive::getFromContext(ProjectArrays::Controller, controller));
    // Only this model adds a configuration of its own; for other models the result comes from the
    // touch devices alone.
    if (object && object->getModelType() == Controller::ModelWjx && object->getInterfaceConfigurationId() != NoId)
        configurations.insert(object->getInterfaceConfigurationId());
    return configurations;
}

IdSet getControllerInterfaceConfigurationEntries(std::uint32_t controller)
{
    IdSet entries;
    for (std::uint32_t id : getControllerInterfaceConfigurations(controller)) {
        // A configuration id whose object is gone is skipped, and the others still contribute.
        const Archive::ConstObjectPtr<InterfaceConfiguration> configuration(
            Archive::get(InterfaceConfiguration::_getArrayId(), id));
        if (!configuration)
            continue;
        // Slots 0 to 3 are read, and NoId marks one without a font. A font used in several slots
        // or configurations appears once in the result.
        for (std::uint8_t slot = 0; slot < 4; ++slot) {
            if (const std::uint32_t font = configuration->getFontId(slot); font != NoId)
                entries.insert(font);
        }
    }
    return entries;
}

} // namespace UsageTracker
