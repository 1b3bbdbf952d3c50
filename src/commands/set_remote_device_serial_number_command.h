#pragma once

// Gives one remote device its own serial number ("Set device serial
// number"), taking it from any other device of the same hardware type that
// held it (under any of its serial indexes), so that a serial number names
// one device of a type. The first redo makes the edit; undo and redo replay
// the archive's undo record, the usage tracker's serial index with it. The
// text comes from the user or a discovered device and is checked before any
// edit: at most MaximumLength characters, none of them a control character.
// Refused without a message for device id -1, a missing device, such a text,
// or the serial number the device already has.

#include "archive/edit_records.h"
#include "pellin_widgets/app/archive_command.h"

#include <QString>

#include <cstdint>

class SetRemoteDeviceSerialNumberCommand : public ArchiveCommand
{
public:
    SetRemoteDeviceSerialNumberCommand(std::uint32_t deviceId, const QString& serialNumber,
                                       QUndoCommand* parent = nullptr);

    bool isValid() const override;

    std::uint32_t deviceId() const { return m_deviceId; }
    const QString& serialNumber() const { return m_serialNumber; }

    static constexpr int MaximumLength = 128;
    // Not longer than MaximumLength and printable throughout (spaces allowed).
    static bool isAcceptable(const QString& serialNumber);

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::uint32_t m_deviceId;
    QString m_serialNumber;
    Archive::EditUndoData m_undoData;
};
