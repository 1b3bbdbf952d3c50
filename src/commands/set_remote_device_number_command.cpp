/*
 * Exchanges a device's number with the one the command holds, and carries the change through to
 * the tracker, the triggers, the serial number and the station. The first run also records which
 * trigger objects moved and whether the serial number goes; later runs and merges rely on those
 * records.
 */
#include "commands/set_remote_device_number_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"

#include <QCoreApplication>

namespace {

// Also the largest value of the 8-bit number the device stores, so the narrowing casts below lose
// nothing once isValid has passed.
constexpr std::uint32_t HighestRemoteDeviceNumber = 255;

} // namespace

SetRemoteDeviceNumberCommand::SetRemoteDeviceNumberCommand(std::uint32_t deviceId, std::uint32_t number,
                                                           QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetRemoteDeviceNumberCommand", "Set Remote Device Number"), parent)
    , m_deviceId(deviceId)
    , m_number(number)
{
}

bool SetRemoteDeviceNumberCommand::isValid() const
{
    // Checked before the cast further down, where 256 would turn into 0.
    if (m_number == 0 || m_number > HighestRemoteDeviceNumber)
        return false;
    const auto device = Archive::findCommittedObject<RemoteDevice>(m_deviceId);
    if (!device || device->getNumber() == m_number)
        return false;
    if (UsageTracker::isRemoteDeviceNumberUsed({device->getType(), static_cast<std::uint8_t>(m_number)}))
        return false;
    // A negative station id means the device drives no station, so only a device with one needs
    // the user number to be free.
    return device->getStationId() < 0 || UsageTracker::isUserNumberFree(ProjectArrays::Station, m_number);
}

int SetRemoteDeviceNumberCommand::id() const
{
    return Commands::mergeableCommandId<SetRemoteDeviceNumberCommand>();
}

bool SetRemoteDeviceNumberCommand::mergeNext(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const SetRemoteDeviceNumberCommand*>(other);
    if (!later || later->isObsolete() || later->m_deviceId != m_deviceId)
        return false;
    // The kept command still holds the number from before its first redo.
    // A serial number the later change took away must come back on undo,
    // and go again on every redo.
    m_clearsSerial = m_clearsSerial || later->m_clearsSerial;
    // The earliest serial number taken wins, as it is the one the device had before the merged
    // step.
    if (m_reserved.isEmpty())
        m_reserved = later->m_reserved;
    // Appended in the order the changes ran. After 3 to 5 and 5 to 7, redo replays them in that
    // order and undo goes 7 to 5, then 5 to 3.
    m_moves.insert(m_moves.end(), later->m_moves.begin(), later->m_moves.end());
    return true;
}

// With the device at 3 and the command holding 5, redo leaves the device at 5 and the command
// holding 3; undo then swaps them back.
void SetRemoteDeviceNumberCommand::swap(bool redoing)
{
    const auto device = Archive::editObject<RemoteDevice>(m_deviceId);
    if (!device)
        return;
    const std::uint8_t type = device->getType();
    const std::uint8_t old = device->getNumber();
    const auto number = static_cast<std::uint8_t>(m_number);
    // The old address is given up before the number changes, and the new one is entered afterwards
    // under the same type.
    UsageTracker::setRemoteDeviceAddress({type, old}, UsageRecords::NoId);
    device->setNumber(number);
    UsageTracker::setRemoteDeviceAddress({type, number}, m_deviceId);
    moveTriggerUsers(redoing, RDKey(type, old), RDKey(type, number));

    const std::uint8_t maximum = RemoteDevice::getMaximumSharedNumber(type);
    // Decided on the first run only, since on undo old and new trade places. With a maximum of 20,
    // going from 25 to 5 sets it and going from 5 to 25 does not.
    if (state() == New)
        m_clearsSerial = old > maximum && number <= maximum;
    if (redoing && m_clearsSerial) {
        // Read before it is cleared, since this copy is what undo writes back.
        m_reserved = device->getSerialNumber(0);
        if (!m_reserved.isEmpty()) {
            device->clearSerialNumber(0);
            UsageTracker::removeRemoteDeviceSerials(m_deviceId, UsageRecords::NoId);
        }
    } else if (!m_reserved.isEmpty()) {
        device->setSerialNumber(m_reserved, 0);
        // Taking the serial number unregistered all of the device's.
        for (const auto& [index, serial] : device->getSerialNumbers())
            UsageTracker::addRemoteDeviceSerial(m_deviceId, index, type, serial);
        // Emptied once restored; the next redo reads the serial number from the device again.
        m_reserved.clear();
    }

    if (const std::int32_t stationId = device->getStationId(); stationId >= 0) {
        const auto station = static_cast<std::uint32_t>(stationId);
        if (const auto edited = Archive::editObject<Station>(station)) {
            // Releasing must come before setUserNumber, while the station still reports its old
            // number.
            UsageTracker::releaseUserNumber(ProjectArrays::Station, edited->getUserNumber(), station);
            edited->setUserNumber(number);
            UsageTracker::claimUserNumber(ProjectArrays::Station, number, false, station);
        }
    }
    // Done last, and skipped when the device cannot be edited, so the command then keeps its
    // number.
    m_number = old;
}

void SetRemoteDeviceNumberCommand::moveTriggerUsers(bool redoing, const RDKey& from, const RDKey& to)
{
    // The first run moves whatever names the old address. Later runs move
    // only those objects, so a trigger that already named the new address
    // before the change keeps it on undo.
    if (state() == New) {
        // The returned users are stored with both addresses, which is all that later runs work
        // from; they ignore the from and to passed in.
        m_moves.push_back({from, to, TarnelOperations::readdressTriggerUsers(from, to)});
        return;
    }
    if (redoing) {
        for (const AddressMove& move : m_moves)
            TarnelOperations::readdressTriggerUsers(move.users, move.from, move.to);
    } else {
        // Newest move first with the addresses exchanged, so each step finds its users where the
        // step after it had left them.
        for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
            TarnelOperations::readdressTriggerUsers(move->users, move->to, move->from);
    }
}
