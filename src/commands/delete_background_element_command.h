#pragma once

// Deletes background images ("Delete Background"): each element leaves the
// archive, its image loses its reference, its owner's list loses it and its
// owner record goes. The first run deletes; every later run exchanges the
// archive's undo record, so undo brings back the element at its place in its
// owner's list, with its owner record and its reference.

#include "pellin_widgets/app/archive_command.h"

#include "archive/edit_records.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class DeleteBackgroundElementCommand : public ArchiveCommand
{
public:
    explicit DeleteBackgroundElementCommand(const Pellin::Bitvector& elements, QUndoCommand* parent = nullptr);
    explicit DeleteBackgroundElementCommand(std::uint32_t element, QUndoCommand* parent = nullptr);

protected:
    void doRedo() override;
    void doUndo() override;

private:
    Pellin::Bitvector m_elements;
    Archive::EditUndoData m_undoData;
};
