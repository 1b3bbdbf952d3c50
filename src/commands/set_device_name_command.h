#pragma once

// Gives one name to the selected remote devices and stations at once ("Set
// device name"). A device that drives a station is named through its
// station, so it is left out; so is every device or station that carries the
// name already. Each such object leaves out only itself: the rest of its set
// is still named. Line feeds in a name are stored as spaces. Refused without
// a message when nothing is left to name. The first redo makes the edit;
// undo and redo replay the archive's undo record.

#include "archive/edit_records.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/app/archive_command.h"

#include <QString>

class SetDeviceNameCommand : public ArchiveCommand
{
public:
    SetDeviceNameCommand(const Pellin::Bitvector& devices, const Pellin::Bitvector& stations, const QString& name,
                         QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // What is still to be named.
    const Pellin::Bitvector& devices() const { return m_devices; }
    const Pellin::Bitvector& stations() const { return m_stations; }
    const QString& name() const { return m_name; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    Pellin::Bitvector m_devices;
    Pellin::Bitvector m_stations;
    QString m_name;
    Archive::EditUndoData m_undoData;
};
