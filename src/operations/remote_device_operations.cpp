/*
 * Creates, deletes and restores remote devices and changes their port assignments, input types and
 * thresholds. Besides the device object, the calls keep the usage tracker, the shared timecode and
 * audio buses and the universes of DALI interfaces in line with it. Port settings change in two
 * steps: a collect function lists the devices that would differ, and a swap function exchanges the
 * listed values with the stored ones. After a swap the map holds the former values, so the same
 * call with the same port undoes it.
 */
#include "operations/remote_device_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/audio_buses.h"
#include "model/core/hardware.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "model/core/timecode_buses.h"
#include "model/output/controller.h"
#include "operations/operation_messages.h"
#include "operations/project_ids.h"
#include "operations/universe_operations.h"

#include <QCoreApplication>

#include <memory>

namespace TarnelOperations {

namespace {

// Device numbers run from 1 to this one; it fits in a byte, as the key built in
// nextFreeRemoteDeviceNumber requires.
constexpr std::uint32_t LastDeviceNumber = 200;
constexpr std::uint8_t AudioUnit = 105;
// The bus kinds of the audio unit.
constexpr std::uint8_t AudioBusKind = 1;
constexpr std::uint8_t TimecodeBusKind = 2;

bool isRemoteIo(std::uint8_t type)
{
    return (type >= 101 && type <= 103) || type == 119;
}

bool isStationScreen(std::uint8_t type)
{
    return type >= 111 && type <= 113;
}

bool isTouchDevice(std::uint8_t type)
{
    return type >= 116 && type <= 118;
}

// Timecode buses are named 100 to 111, audio buses 200 to 203; any other
// byte (0 among them) names none.
int timecodeBusIndex(std::uint8_t bus)
{
    // Bus 105 gives index 5; 112 is past the twelve buses and gives -1.
    return bus >= 100 && bus < 100 + TimecodeBuses::BusCount ? bus - 100 : -1;
}

int audioBusIndex(std::uint8_t bus)
{
    return bus >= 200 && bus < 200 + AudioBuses::SlotCount ? bus - 200 : -1;
}

// The buses of an audio unit: taken on create and restore, freed on delete.
void setAudioUnitBuses(const RemoteDevice& device, bool take)
{
    const auto* unit = std::get_if<RemoteDevice::QvnhSettings>(&device.getSettings());
    if (!unit)
        return;
    std::vector<int> timecode;
    // The last byte can name a timecode bus in any mode, while the source counts as one in
    // timecode mode alone. In that mode, a last byte of 103 and a source of 105 give indices 3 and
    // 5.
    if (const int index = timecodeBusIndex(unit->lastByte); index >= 0)
        timecode.push_back(index);
    if (unit->mode == TimecodeBusKind) {
        if (const int index = timecodeBusIndex(unit->source); index >= 0)
            timecode.push_back(index);
    }
    // The shared bus object is opened for editing only when there is a bus to mark.
    if (!timecode.empty()) {
        const auto buses = Archive::editObject<TimecodeBuses>(TimecodeBuses::SingletonId);
        for (const int index : timecode) {
            if (!buses)
                break;
            if (take)
                buses->markUsed(static_cast<std::uint32_t>(index));
            else
                buses->markFree(static_cast<std::uint32_t>(index));
        }
    }
    // The same source byte names an audio bus when the mode is the audio kind, so one unit's
    // source is never taken as both.
    const int audio = unit->mode == AudioBusKind ? audioBusIndex(unit->source) : -1;
    if (audio < 0)
        return;
    if (const auto buses = Archive::editObject<AudioBuses>(AudioBuses::SingletonId)) {
        if (take) {
            buses->markUsed(audio);
            // The band count comes from the unit's settings, so a restore sets it again without it
            // having been saved separately.
            buses->setBandCount(audio, unit->freqBand);
        } else {
            buses->release(audio);
        }
    }
}

// The pointer leads into the device passed in and is valid as long as that device. It is null for
// a device with other settings, a negative port or one past the last input.
RemoteDevice::QvnSettings::Input* inputPort(RemoteDevice& device, int port)
{
    auto* io = std::get_if<RemoteDevice::QvnSettings>(&device.getSettings());
    if (!io || port < 0 || static_cast<std::size_t>(port) >= io->inputs.size())
        return nullptr;
    return &io->inputs[static_cast<std::size_t>(port)];
}

// Visits the devices in ascending id and skips ids that have no device, so visitors need no null
// test.
template <class Visit>
void forEachDevice(const Pellin::Bitvector& devices, Visit&& visit)
{
    for (auto id = devices.find_first(); id != Pellin::Bitvector::npos; id = devices.find_next(id)) {
        if (const auto device = Archive::findCommittedObject<RemoteDevice>(static_cast<Archive::ObjectId>(id)))
            visit(static_cast<std::uint32_t>(id), *device);
    }
}

} // namespace

std::uint32_t remoteDevicesSupported(std::uint8_t controllerModelType)
{
    return Controller::getMaxRemoteDevices(controllerModelType);
}

bool checkControllerRemoteDevices(OperationMessages& messages, std::uint32_t controllerId, std::uint32_t count)
{
    const auto controller = Archive::findCommittedObject<Controller>(static_cast<Archive::ObjectId>(controllerId));
    const std::uint64_t used = UsageTracker::getControllerRemoteDeviceCount(controllerId);
    // A missing controller supports 0 devices, so a request for one or more is refused.
    const std::uint32_t supported = controller ? remoteDevicesSupported(controller->getModelType()) : 0;
    // The sum is made in 64 bits and cannot wrap. With 10 supported, 8 used and 3 wanted, 11
    // exceeds 10 and the user is told.
    if (supported >= used + count)
        return true;
    const QString name = Controller::getDisplayName(controllerId, false, 0);
    const QString text = supported != 0
        ? QCoreApplication::translate("QObject", "%1 can only support %2 remote devices.")
              .arg(name, QString::number(supported))
        : QCoreApplication::translate("QObject", "%1 does not support remote devices.").arg(name);
    messages.show({QCoreApplication::translate("QObject", "New Remote Device"), text, QString(),
                   OperationMessages::Icon::Warning});
    return false;
}

// Numbers are looked up together with the hardware type, so devices of different types may share
// one. With 1, 2 and 4 taken the answer is 3; with all 200 taken it is 201, which callers have to
// treat as no free number.
std::uint32_t nextFreeRemoteDeviceNumber(std::uint8_t hardwareType)
{
    for (std::uint32_t number = 1; number <= LastDeviceNumber; ++number) {
        if (!UsageTracker::isRemoteDeviceNumberUsed({hardwareType, static_cast<std::uint8_t>(number)}))
            return number;
    }
    return LastDeviceNumber + 1;
}

std::uint32_t createRemoteDevice(const RemoteDeviceInfo& info)
{
    auto device = std::make_shared<RemoteDevice>(RDKey(info.hardwareType, info.number));
    device->setController(info.controllerId);
    const std::uint8_t type = info.hardwareType;
    // What the info's objects mean depends on the type: a station for a station screen, DALI
    // interfaces for types 106 and 115. Types outside these branches get their controller and key
    // alone.
    if (isStationScreen(type)) {
        if (!info.objects.empty())
            device->setStationId(info.objects.front());
    } else if (isTouchDevice(type)) {
        device->setSerialNumber(info.text, 0);
    } else if (type == 106 || type == 115) {
        // One interface per bus, or none at all.
        const int buses = Hardware::getRemoteDeviceDaliPortCount(type);
        // With two buses and a single object given, neither bus is assigned.
        if (buses > 0 && info.objects.size() >= static_cast<std::size_t>(buses)) {
            for (int bus = 0; bus < buses; ++bus) {
                const std::uint32_t interface = info.objects[static_cast<std::size_t>(bus)];
                device->setDaliInterfaceId(bus, interface);
                // The interface's universe has to follow it to the controller that the new device
                // hangs on.
                moveDaliInterfaceUniverse(interface, info.controllerId);
            }
        }
    }
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::RemoteDevice, id, Archive::PointerBase(device));
    UsageTracker::addRemoteDevice(*device);
    return static_cast<std::uint32_t>(id);
}

Archive::PointerBase deleteRemoteDevice(std::uint32_t deviceId)
{
    // Fetched first, because the caller needs this object for restoreRemoteDevice. An unknown id
    // gives an empty pointer, which the restore ignores.
    Archive::PointerBase kept =
        Archive::getFromContext(ProjectArrays::RemoteDevice, static_cast<Archive::ObjectId>(deviceId));
    const Archive::ConstObjectPtr<RemoteDevice> device(kept);
    if (!device)
        return {};
    UsageTracker::removeRemoteDevice(*device);
    // The buses are freed from the settings the device still holds; those settings stay in the
    // kept object, so the restore can take the same buses again.
    if (device->getType() == AudioUnit)
        setAudioUnitBuses(*device, false);
    Archive::removeObject(ProjectArrays::RemoteDevice, kept);
    return kept;
}

void restoreRemoteDevice(const Archive::PointerBase& kept)
{
    const Archive::ConstObjectPtr<RemoteDevice> device(kept);
    if (!device)
        return;
    // Reverses the deletion: the object returns first, then its tracker entry and, for an audio
    // unit, its buses.
    Archive::restoreObject(ProjectArrays::RemoteDevice, kept, Archive::NO_ID);
    UsageTracker::addRemoteDevice(*device);
    if (device->getType() == AudioUnit)
        setAudioUnitBuses(*device, true);
}

std::uint32_t setRemoteDevicePortAssignment(std::uint32_t deviceId, int port, std::uint32_t objectId)
{
    const auto committed = Archive::findCommittedObject<RemoteDevice>(static_cast<Archive::ObjectId>(deviceId));
    // The same answer as for a port that had nothing assigned, so the result does not tell the two
    // apart.
    if (!committed)
        return NoObject;
    const std::uint32_t previous = static_cast<std::uint32_t>(committed->getDaliInterfaceId(port));
    // An unchanged assignment ends here, without an edit and without moving the interface's
    // universe away and back.
    if (previous == objectId)
        return previous;
    const auto device = Archive::editObject<RemoteDevice>(static_cast<Archive::ObjectId>(deviceId));
    device->setDaliInterfaceId(port, objectId);
    // The former interface is let go before the new one is attached: it loses its host and its
    // universe is left without a controller.
    if (previous != NoObject) {
        UsageTracker::removeDaliInterfaceHost(previous);
        moveDaliInterfaceUniverse(previous, NoObject);
    }
    if (objectId != NoObject) {
        // The tracker records device and port as the host, and the universe moves to the device's
        // own controller.
        UsageTracker::setDaliInterfaceHost(objectId, ProjectArrays::RemoteDevice, deviceId,
                                           static_cast<std::uint32_t>(port));
        moveDaliInterfaceUniverse(objectId, device->getController());
    }
    // Calling again with this value puts the former assignment back.
    return previous;
}

// Exchanges each object id in the map with the one its device holds, so a second call with the
// same map restores the first state. An entry whose device is missing keeps its id.
void swapRemoteDeviceAssignments(std::map<std::uint32_t, std::uint32_t>& assignments)
{
    for (auto& [deviceId, objectId] : assignments) {
        const auto device = Archive::editObject<RemoteDevice>(static_cast<Archive::ObjectId>(deviceId));
        if (!device)
            continue;
        // Only touch devices hold an assignment; for the others there is
        // nothing to store and nothing the usage tracker should record.
        if (!isTouchDevice(device->getType())) {
            objectId = NoObject;
            continue;
        }
        const std::uint32_t previous = static_cast<std::uint32_t>(device->getTouchDeviceInterfaceId());
        device->setTouchDeviceInterfaceId(objectId);
        // The old assignment is cleared before the new one is set. If both are the same object,
        // the reverse order would end with it switched off.
        if (previous != NoObject)
            UsageTracker::setTouchDeviceAssignment(previous, deviceId, false);
        if (objectId != NoObject)
            UsageTracker::setTouchDeviceAssignment(objectId, deviceId, true);
        objectId = previous;
    }
}

std::map<std::uint32_t, std::uint8_t> collectRemoteDeviceValueChanges(const Pellin::Bitvector& devices, int port,
                                                                      std::uint8_t value)
{
    std::map<std::uint32_t, std::uint8_t> changes;
    forEachDevice(devices, [&](std::uint32_t id, const RemoteDevice& device) {
        // The type is tested first, so the port type is read from remote I/O units alone. Devices
        // that already have the value stay out of the map, and the swap leaves them untouched.
        if (isRemoteIo(device.getType()) && device.getGpioType(port) != value)
            changes.emplace(id, value);
    });
    return changes;
}

void swapRemoteDeviceValues(std::map<std::uint32_t, std::uint8_t>& values, int port)
{
    for (auto& [id, value] : values) {
        const auto device = Archive::editObject<RemoteDevice>(static_cast<Archive::ObjectId>(id));
        if (!device)
            continue;
        // Read before it is overwritten, since this value goes into the map for the way back.
        const std::uint8_t previous = device->getGpioType(port);
        device->setGpioType(port, value);
        value = previous;
    }
}

std::map<std::uint32_t, RemoteDeviceRange> collectRemoteDeviceRangeChanges(const Pellin::Bitvector& devices, int port,
                                                                           int low, int high)
{
    std::map<std::uint32_t, RemoteDeviceRange> changes;
    forEachDevice(devices, [&](std::uint32_t id, const RemoteDevice& device) {
        // A copy, because inputPort takes a device it may modify while the visited one is
        // constant. Nothing is stored here.
        RemoteDevice copy = device;
        const auto* input = inputPort(copy, port);
        if (!input)
            return;
        // Starts from the present thresholds, so a negative low or high leaves that side as it is.
        // Two given values are taken as they come.
        RemoteDeviceRange wanted{input->lowThreshold, input->highThreshold};
        if (low >= 0 && high >= 0) {
            wanted = {static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high)};
        } else if (low >= 0) {
            wanted.first = static_cast<std::uint8_t>(low);
            // A low threshold raised past the high one pulls it along: 40 to 60 with a low of 70
            // becomes 70 to 70.
            if (wanted.first > wanted.second)
                wanted.second = wanted.first;
        } else if (high >= 0) {
            wanted.second = static_cast<std::uint8_t>(high);
            // The same in the other direction: 40 to 60 with a high of 30 becomes 30 to 30.
            if (wanted.second <= wanted.first)
                wanted.first = wanted.second;
        }
        // Compared after the adjustment, so a request that ends at the present thresholds adds no
        // entry.
        if (wanted != RemoteDeviceRange{input->lowThreshold, input->highThreshold})
            changes.emplace(id, wanted);
    });
    return changes;
}

void swapRemoteDeviceRanges(std::map<std::uint32_t, RemoteDeviceRange>& ranges, int port)
{
    for (auto& [id, range] : ranges) {
        const auto device = Archive::editObject<RemoteDevice>(static_cast<Archive::ObjectId>(id));
        auto* input = device ? inputPort(*device, port) : nullptr;
        // A missing device or port leaves its map entry as it was.
        if (!input)
            continue;
        // Both thresholds are saved as a pair before either is written, so that the map gets the
        // complete former range.
        const RemoteDeviceRange previous{input->lowThreshold, input->highThreshold};
        input->lowThreshold = range.first;
        input->highThreshold = range.second;
        range = previous;
    }
}

} // namespace TarnelOperations
