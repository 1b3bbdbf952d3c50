/*
 * Labels the commit and cancel buttons of the sampler mode. The constructor calls retranslate() so
 * the texts exist from the start; the services argument is not used.
 */
#include "appengine/services/modes/fixture_sampler_editor_state.h"

#include "style/action_text.h"

#include <QAction>

FixtureSamplerEditorState::FixtureSamplerEditorState(const ModeStateServices&, VeskoStateStack& stack, const QString& name, QState* parent)
    : ToolCommittableState(stack, name, parent)
{
    retranslate();
}

FixtureSamplerEditorState::~FixtureSamplerEditorState() = default;

void FixtureSamplerEditorState::retranslate()
{
    setActionText(commitAction(), tr("Commit"), tr("Save the changes"));
    setActionText(cancelAction(), tr("Cancel"), tr("Discard the changes"));
}
