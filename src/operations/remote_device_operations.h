#pragma once

// Remote devices: units attached to a controller (remote I/O units, button
// panels, the audio unit, DALI units, nodes, station screens, touch devices).
// The per-controller limit with its message, the next free device number,
// creating, deleting and restoring a device with the buses and assignments
// it holds, and the exchange of its settings. All edits run inside the
// caller's edit transaction; the swaps exchange with their maps, so a second
// swap undoes the first.

#include "archive/object_base.h"
#include "operations/remote_device_mode.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace TarnelOperations {

class OperationMessages;

// What a new device is made from.
struct RemoteDeviceInfo
{
    std::uint8_t hardwareType = 255;
    std::uint32_t controllerId = 0xFFFFFFFFu;
    // The serial number of a touch device (types 116-118).
    QString text;
    // The station of a station screen (111-113), the DALI interface of each
    // bus of a DALI unit (106, 115).
    std::vector<std::uint32_t> objects;
    std::uint8_t number = 0;
};

// The number of devices a controller of the model type supports.
std::uint32_t remoteDevicesSupported(std::uint8_t controllerModelType);
// Whether the controller can take `count` more devices; otherwise says why
// ("New Remote Device", a warning) and answers false.
bool checkControllerRemoteDevices(OperationMessages& messages, std::uint32_t controllerId, std::uint32_t count);
// The first free number of the type from 1 to 200; 201 when all are taken.
std::uint32_t nextFreeRemoteDeviceNumber(std::uint8_t hardwareType);

std::uint32_t createRemoteDevice(const RemoteDeviceInfo& info);
// The audio unit frees its timecode and audio buses.
Archive::PointerBase deleteRemoteDevice(std::uint32_t deviceId);
// Under its own id, taking its buses again.
void restoreRemoteDevice(const Archive::PointerBase& device);

// A DALI unit's bus: the interface's universe follows the device's
// controller; the previous interface (-1 for none).
std::uint32_t setRemoteDevicePortAssignment(std::uint32_t deviceId, int port, std::uint32_t objectId);
// The touch interface of touch devices, exchanged with the map's ids.
void swapRemoteDeviceAssignments(std::map<std::uint32_t, std::uint32_t>& assignments);

// A port's setting byte (the output kind of a remote I/O port).
std::map<std::uint32_t, std::uint8_t> collectRemoteDeviceValueChanges(const Pellin::Bitvector& devices, int port,
                                                                      std::uint8_t value);
void swapRemoteDeviceValues(std::map<std::uint32_t, std::uint8_t>& values, int port);
// An input port's low/high pair; -1 keeps a bound.
using RemoteDeviceRange = std::pair<std::uint8_t, std::uint8_t>;
std::map<std::uint32_t, RemoteDeviceRange> collectRemoteDeviceRangeChanges(const Pellin::Bitvector& devices, int port,
                                                                           int low, int high);
void swapRemoteDeviceRanges(std::map<std::uint32_t, RemoteDeviceRange>& ranges, int port);

} // namespace TarnelOperations
