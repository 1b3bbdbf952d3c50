#pragma once

// Reorders the background images of one owner ("Set Background Image Z
// Order"): the given elements gather as one block just before the target
// element, or on top for target -1, each side keeping its order. The owner
// is that of the element with the lowest id. Invalid when the owner keeps no
// list or when the order would not change. Redo and undo exchange the
// owner's list with the recorded one.

#include "pellin_widgets/app/archive_command.h"

#include "operations/background_element_operations.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <vector>

class SetBackgroundElementZOrderCommand : public ArchiveCommand
{
public:
    SetBackgroundElementZOrderCommand(const Pellin::Bitvector& elements, std::int32_t targetId,
                                      QUndoCommand* parent = nullptr);

    bool isValid() const override;
    const std::vector<std::uint32_t>& order() const { return m_order; }

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    TarnelOperations::BackgroundOwner m_owner{0xFFFFFFFFu, 0xFFFFFFFFu};
    std::vector<std::uint32_t> m_order;
};
