#pragma once

// "Create Interaction": a new interaction binding, filled in by the binding
// editor, joins the project under a newly allocated id, and the
// "Interactions" feature counts one more use. Undo takes both back; redo
// brings the binding back under the same id.

#include "commands/undo_data_command.h"
#include "model/interfaces/interaction_binding.h"

class CreateInteractionBindingCommand : public UndoDataCommand
{
public:
    // The binding's source, sink and (shared) transform are taken.
    CreateInteractionBindingCommand(const InteractionBinding& binding, const CommandServices& services,
                                    QUndoCommand* parent = nullptr);

    // The new binding's id once the first redo ran; -1 before.
    std::int32_t bindingId() const { return m_bindingId; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    InteractionBinding m_binding;
    std::int32_t m_bindingId = -1;
};
