#pragma once

// Gives one remote device a new device number ("Set Remote Device Number"),
// keeping in step the usage tracker's address book, the device's serial
// number, the user number of the station the device drives and the
// triggers, conditions and actions that name the device by its address.
// Redo and undo are one exchange of the number; undo gives the old address
// back to exactly the trigger objects the change moved. A device that moves from outside its
// bus range (numbered above the bus maximum of its type) onto the bus loses
// its serial number: the command keeps it and an undo writes it back. Refused
// without a message when the number is 0 or above 255, unchanged, held by
// another device of the same type, or taken by another station when the
// device drives one. Consecutive changes of one device merge into one step
// that keeps the serial number either of them took.

#include "operations/trigger_address_operations.h"
#include "pellin_widgets/app/archive_command.h"

#include <QString>

#include <cstdint>
#include <vector>

class SetRemoteDeviceNumberCommand : public ArchiveCommand
{
public:
    SetRemoteDeviceNumberCommand(std::uint32_t deviceId, std::uint32_t number, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

    std::uint32_t deviceId() const { return m_deviceId; }
    // The number the next run gives the device.
    std::uint32_t number() const { return m_number; }
    // The serial number an undo writes back; empty when none.
    const QString& reservedSerialNumber() const { return m_reserved; }

protected:
    void doRedo() override { swap(true); }
    void doUndo() override { swap(false); }

private:
    void swap(bool redoing);
    // The trigger objects of one change of address; a merged command keeps
    // the moves of every change it took in.
    struct AddressMove
    {
        RDKey from;
        RDKey to;
        std::vector<TarnelOperations::TriggerAddressUser> users;
    };
    void moveTriggerUsers(bool redoing, const RDKey& from, const RDKey& to);

    std::uint32_t m_deviceId;
    std::uint32_t m_number;
    QString m_reserved;
    // Whether a redo takes the serial number away: the first redo moved the
    // device onto its bus, here or in a command merged into this one.
    bool m_clearsSerial = false;
    std::vector<AddressMove> m_moves;
};
