/*
 * Writes a serial number at index 0 of a device, first taking it from whichever device of the same
 * type the tracker finds holding it. Only the first redo makes these edits and then fetches the
 * undo data; every later redo and undo toggles that data.
 */
#include "commands/set_remote_device_serial_number_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/undo_data_toggle.h"
#include "model/core/remote_device.h"

#include <QCoreApplication>

namespace {

// All bits set, compared with the lookup's result to tell that no device holds the serial number.
constexpr std::uint64_t NoRemoteSerialOwner = ~std::uint64_t(0);

} // namespace

SetRemoteDeviceSerialNumberCommand::SetRemoteDeviceSerialNumberCommand(std::uint32_t deviceId,
                                                                       const QString& serialNumber,
                                                                       QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("QObject", "Set device serial number"), parent)
    , m_deviceId(deviceId)
    , m_serialNumber(serialNumber)
{
}

// The length is counted in UTF-16 units but printability is judged by code point, so a character
// stored as a surrogate pair counts as two and is tested whole. An empty string passes.
bool SetRemoteDeviceSerialNumberCommand::isAcceptable(const QString& serialNumber)
{
    if (serialNumber.size() > MaximumLength)
        return false;
    for (const char32_t codePoint : serialNumber.toUcs4()) {
        if (!QChar::isPrint(codePoint))
            return false;
    }
    return true;
}

bool SetRemoteDeviceSerialNumberCommand::isValid() const
{
    if (m_deviceId == UsageRecords::NoId || !isAcceptable(m_serialNumber))
        return false;
    const auto device = Archive::findCommittedObject<RemoteDevice>(m_deviceId);
    // An unchanged serial number makes the command invalid.
    return device && device->getSerialNumber(0) != m_serialNumber;
}

void SetRemoteDeviceSerialNumberCommand::doRedo()
{
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    const auto device = Archive::editObject<RemoteDevice>(m_deviceId);
    if (!device)
        return;
    const std::uint8_t type = device->getType();
    const std::uint64_t owner = UsageTracker::findRemoteDeviceBySerial(type, m_serialNumber);
    if (owner != NoRemoteSerialOwner) {
        // The owner packs the device id in the low 32 bits and the serial index in the high 32.
        // 0x0000000200000007 means index 2 of device 7.
        const auto ownerId = static_cast<std::uint32_t>(owner & 0xFFFFFFFFu);
        const auto index = static_cast<std::uint32_t>(owner >> 32);
        if (const auto holder = Archive::editObject<RemoteDevice>(ownerId))
            holder->clearSerialNumber(index);
        // The tracker entry goes even if the holder could not be opened for editing.
        UsageTracker::removeRemoteDeviceSerials(ownerId, index);
    }
    // The device's own entry for index 0 is dropped before the new serial number is registered
    // there.
    UsageTracker::removeRemoteDeviceSerials(m_deviceId, 0);
    device->setSerialNumber(m_serialNumber, 0);
    UsageTracker::addRemoteDeviceSerial(m_deviceId, 0, type, m_serialNumber);
    // Fetched after both devices have been edited, because later runs have nothing else to work
    // from.
    m_undoData = Archive::getEditUndoData();
}

void SetRemoteDeviceSerialNumberCommand::doUndo()
{
    // The same toggle serves redo, so the two must alternate on the one stored data.
    Commands::toggleUndoData(m_undoData);
}
