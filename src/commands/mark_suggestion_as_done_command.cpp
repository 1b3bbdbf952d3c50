/*
 * Exchanges the wanted mark with the one the project holds, so one swap serves both redo and undo.
 */
#include "commands/mark_suggestion_as_done_command.h"

#include "archive/typed_access.h"
#include "model/core/onboarding_state.h"

#include <QCoreApplication>

MarkSuggestionAsDoneCommand::MarkSuggestionAsDoneCommand(const CommandServices& services, const QUuid& suggestion,
                                                         bool done, QUndoCommand* parent)
    : ValueSwapCommand(QCoreApplication::translate("QObject", "Mark Suggestion As Done"), services, parent)
    , m_suggestion(suggestion)
    , m_done(done)
{
}

bool MarkSuggestionAsDoneCommand::isValid() const
{
    const auto state = Archive::findCommittedObject<OnboardingState>(OnboardingState::SingletonId);
    return state && !m_suggestion.isNull() && state->isSuggestionMarkedAsDone(m_suggestion) != m_done;
}

void MarkSuggestionAsDoneCommand::swap()
{
    const auto state = Archive::editObject<OnboardingState>(OnboardingState::SingletonId);
    if (!state)
        return;
    // The held mark has to be read before it is overwritten: setting true over false leaves false
    // in m_done, which the next swap puts back.
    const bool was = state->isSuggestionMarkedAsDone(m_suggestion);
    state->setSuggestionMarkedAsDone(m_suggestion, m_done);
    m_done = was;
}
