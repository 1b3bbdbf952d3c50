#include "appengine/services/modes/fixture_sampler_editor_state.h"

#include "style/action_text.h"

#include <QAction>

FixtureSamplerEditorState::FixtureSamplerEditorState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : CommittableState(stack, name, parent)
    , m_services(services)
{
    retranslate();
}

FixtureSamplerEditorState::~FixtureSamplerEditorState() = default;

void FixtureSamplerEditorState::retranslate()
{
    setActionText(commitAction(), tr("Commit"), tr("Save the changes"));
    setActionText(cancelAction(), tr("Cancel"), tr("Discard the changes"));
}
