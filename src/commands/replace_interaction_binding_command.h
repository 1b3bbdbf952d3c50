#pragma once

// "Edit Interaction": the binding editor saves an existing binding: its
// source, sink and transform are overwritten by the edited ones (the
// transform definition is shared, never copied) and it keeps its id. Undo
// gives the binding its former keys and the very transform definition
// object it had. Saving an unchanged binding is still one step.

#include "commands/undo_data_command.h"
#include "model/interfaces/interaction_binding.h"

#include <cstdint>

class ReplaceInteractionBindingCommand : public UndoDataCommand
{
public:
    ReplaceInteractionBindingCommand(std::uint32_t bindingId, const InteractionBinding& edited,
                                     const CommandServices& services, QUndoCommand* parent = nullptr);

    // A binding id; the binding must exist.
    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_bindingId;
    InteractionBinding m_binding;
};
