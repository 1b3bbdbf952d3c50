#pragma once

// Moves stations into other spaces and places ("Move Device" from the
// station painter, "Set Device Position" from the properties): each station
// takes its new space and position, the usage tracker follows, and touch
// stations keep only the page items their new space can reach. The first
// run makes the move; every later run exchanges the archive's undo record.

#include "pellin_widgets/app/archive_command.h"

#include "archive/edit_records.h"
#include "operations/station_operations.h"

#include <vector>

class SetStationSpaceLocationCommand : public ArchiveCommand
{
public:
    SetStationSpaceLocationCommand(const std::vector<TarnelOperations::StationRelocation>& records, const QString& text,
                                   QUndoCommand* parent = nullptr);

    bool isValid() const override { return m_valid; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::vector<TarnelOperations::StationRelocation> m_records;
    Archive::EditUndoData m_undoData;
    bool m_valid;
};
