#pragma once

// Marks a suggestion of the guidance as done in the project's onboarding
// state, or clears the mark ("Mark Suggestion As Done"); redo and undo swap
// the mark. Marking a suggestion that already has the wanted mark, or the
// null suggestion, is refused: no step is made.

#include "commands/value_swap_command.h"

#include <QUuid>

class MarkSuggestionAsDoneCommand : public ValueSwapCommand
{
public:
    MarkSuggestionAsDoneCommand(const CommandServices& services, const QUuid& suggestion, bool done,
                                QUndoCommand* parent = nullptr);

    // Only when the project's mark differs from the wanted one.
    bool isValid() const override;

protected:
    void swap() override;

private:
    QUuid m_suggestion;
    bool m_done;
};
