#pragma once

// The base of the application's undo commands: an archive command (the
// driver, its order and its failure reports) that also reaches the
// application's services. A command that creates an object announces it to
// the user interface from afterEdit with announceCreated, which posts only on
// the first redo: a later redo brings the same object back under the same id
// and the views already know it.

#include "commands/command_services.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/app/archive_command.h"

#include <QString>

#include <cstdint>

class VeskoUndoCommand : public ArchiveCommand
{
public:
    VeskoUndoCommand(const QString& text, const CommandServices& services, QUndoCommand* parent = nullptr);

protected:
    const CommandServices& services() const { return m_services; }

    // In afterEdit: posts ObjectCreatedEvent for the object to the
    // application object while the state is still New (the first redo).
    void announceCreated(std::uint32_t arrayId, std::uint32_t objectId) const;
    // One event for several objects of one array.
    void announceCreated(std::uint32_t arrayId, const Pellin::Bitvector& objectIds) const;
    // From beforeEdit to finishEdit: whether this run is an undo. The state
    // changes only after the run, so it still tells how the last one ended.
    bool runningUndo() const { return state() == Done; }

private:
    CommandServices m_services;
};
