/*
 * Surrounds the scene editor's mode with its help context and selection filter: entry sets up
 * both, exit takes them down in reverse order. The buttons get their texts here, while the title
 * and tip come from borrowed text.
 */
#include "appengine/services/modes/scene_editor_state.h"

#include "appengine/services/modes/help_context_stack.h"
#include "appengine/services/modes/mode_selection_filter.h"
#include "appengine/services/modes/mode_state_services.h"
#include "appengine/services/modes/scene_editor_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

SceneEditorState::SceneEditorState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : CommittableState(stack, name, parent)
    , m_services(services)
{
    retranslate();
}

SceneEditorState::~SceneEditorState() = default;

void SceneEditorState::retranslate()
{
    setActionText(commitAction(), tr("Commit"), tr("Save the scene edits"));
    setActionText(cancelAction(), tr("Cancel"), tr("Discard the scene edits"));
}

void SceneEditorState::onEntered()
{
    // Each push needs the matching pop in onExited(), so the help service must not appear or
    // vanish while the mode is entered.
    if (m_services.helpContexts)
        m_services.helpContexts->pushContext(QStringLiteral("scene_editor"));
    // Building the filter on entry picks up the scene editor pointer as it is then; it may still
    // be null at construction.
    ModeSelectionFilter::install(m_services, std::make_unique<SceneEditorSelectionFilter>(m_services.sceneEditor));
}

void SceneEditorState::onExited()
{
    ModeSelectionFilter::clear(m_services);
    if (m_services.helpContexts)
        m_services.helpContexts->popContext();
}
