#pragma once

// Sets the VLAN tag of the project controller's primary unit ("Set VLAN
// Tag"). Redo and undo exchange the held tag with the stored one. Quick
// edits in a row merge into the first, whose undo restores the tag from
// before them. A controller model without VLAN tags accepts any other tag
// and keeps none, as the controller object ignores it.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>

class SetControllerVlanTagCommand : public ArchiveCommand
{
public:
    explicit SetControllerVlanTagCommand(std::int32_t tag, QUndoCommand* parent = nullptr);

    // Refuses the tag unit 0 already has, and a value that is no 16-bit tag.
    bool isValid() const override;

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    std::int32_t m_tag;
};
