#pragma once

// Marks a suggestion of the guidance as ignored in the project's onboarding
// state, or no longer ignored ("Set Suggestion Ignored"); redo and undo swap
// the mark. A suggestion that already has the wanted mark, or the null
// suggestion, is refused: no step is made.

#include "commands/value_swap_command.h"

#include <QUuid>

class SetSuggestionIgnoredCommand : public ValueSwapCommand
{
public:
    SetSuggestionIgnoredCommand(const CommandServices& services, const QUuid& suggestion, bool ignored,
                                QUndoCommand* parent = nullptr);

    // Only when the project's mark differs from the wanted one.
    bool isValid() const override;

protected:
    void swap() override;

private:
    QUuid m_suggestion;
    bool m_ignored;
};
