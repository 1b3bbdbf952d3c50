/*
 * Checks the wanted mark against the committed onboarding state, then exchanges it with the stored
 * one, so the same swap serves both directions.
 */
#include "commands/set_suggestion_ignored_command.h"

#include "archive/typed_access.h"
#include "model/core/onboarding_state.h"

#include <QCoreApplication>

SetSuggestionIgnoredCommand::SetSuggestionIgnoredCommand(const CommandServices& services, const QUuid& suggestion,
                                                         bool ignored, QUndoCommand* parent)
    : ValueSwapCommand(QCoreApplication::translate("QObject", "Set Suggestion Ignored"), services, parent)
    , m_suggestion(suggestion)
    , m_ignored(ignored)
{
}

bool SetSuggestionIgnoredCommand::isValid() const
{
    const auto state = Archive::findCommittedObject<OnboardingState>(OnboardingState::SingletonId);
    return state && !m_suggestion.isNull() && state->isSuggestionIgnored(m_suggestion) != m_ignored;
}

void SetSuggestionIgnoredCommand::swap()
{
    const auto state = Archive::editObject<OnboardingState>(OnboardingState::SingletonId);
    if (!state)
        return;
    // Read before the write, since it is what the next swap must put back: held true over stored
    // false leaves true stored and false held.
    const bool was = state->isSuggestionIgnored(m_suggestion);
    state->setSuggestionIgnored(m_suggestion, m_ignored);
    m_ignored = was;
}
