/*
 * Keeps the relocations only until the first redo has used them, and from then on works from the
 * captured undo data alone.
 */
#include "commands/set_station_space_location_command.h"

#include "archive/access.h"
#include "commands/undo_data_toggle.h"

SetStationSpaceLocationCommand::SetStationSpaceLocationCommand(
    const std::vector<TarnelOperations::StationRelocation>& records, const QString& text, QUndoCommand* parent)
    : ArchiveCommand(text, parent)
    , m_records(records)
    , m_valid(!records.empty())
{
}

void SetStationSpaceLocationCommand::doRedo()
{
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    TarnelOperations::relocateStations(m_records);
    // isValid reads m_valid, set at construction, so emptying the list here does not turn the
    // command invalid.
    m_records.clear();
    m_undoData = Archive::getEditUndoData();
}

void SetStationSpaceLocationCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}
