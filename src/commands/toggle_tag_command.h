#pragma once

// Flips a tag on each object of a set ("Toggle tag"): objects that carry it
// lose it, the others get it. Redo and undo are the same flip.

#include "commands/vesko_undo_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class ToggleTagCommand : public VeskoUndoCommand
{
public:
    ToggleTagCommand(std::uint32_t arrayId, const Pellin::Bitvector& objects, std::uint32_t tagId,
                     const CommandServices& services, QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::uint32_t m_arrayId;
    Pellin::Bitvector m_objects;
    std::uint32_t m_tagId;
};
