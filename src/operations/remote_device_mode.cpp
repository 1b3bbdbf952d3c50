/*
 * Exchanges a device's mode byte and returns the old one, so that passing the result back undoes
 * the change. The byte's place depends on which settings the device holds.
 */
#include "operations/remote_device_mode.h"

#include "archive/typed_access.h"
#include "model/core/remote_device.h"

#include <variant>

namespace TarnelOperations {

namespace {

std::uint8_t* modeByteOf(RemoteDevice& device)
{
    if (auto* io = std::get_if<RemoteDevice::QvnSettings>(&device.getSettings()))
        return &io->unitBytes[0];
    if (auto* unit = std::get_if<RemoteDevice::QvnhSettings>(&device.getSettings()))
        return &unit->mode;
    return nullptr;
}

} // namespace

std::uint8_t swapRemoteDeviceMode(std::uint32_t deviceId, std::uint8_t value)
{
    const auto committed = Archive::findCommittedObject<RemoteDevice>(static_cast<Archive::ObjectId>(deviceId));
    if (!committed)
        return 1;
    // A copy, because modeByteOf needs a device it may modify; one without a mode byte is thus
    // never opened for editing.
    RemoteDevice probe = *committed;
    if (!modeByteOf(probe))
        return 1;
    const auto device = Archive::editObject<RemoteDevice>(static_cast<Archive::ObjectId>(deviceId));
    std::uint8_t* mode = modeByteOf(*device);
    const std::uint8_t previous = *mode;
    *mode = value;
    return previous;
}

} // namespace TarnelOperations
