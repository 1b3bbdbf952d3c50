#include "appengine/services/modes/scene_painter_state.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/mode_selection_filter.h"
#include "appengine/services/modes/single_array_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

ScenePainterState::ScenePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : FinishableState(stack, name, parent)
    , m_services(services)
{
    connect(finishAction(), &QAction::triggered, this, [this] { post(ExitPainterEvent::type()); });
    retranslate();
}

ScenePainterState::~ScenePainterState() = default;

void ScenePainterState::retranslate()
{
    setActionText(finishAction(), tr("Finish"), QString());
}

void ScenePainterState::onEntered()
{
    ModeSelectionFilter::install(m_services, std::make_unique<SingleArraySelectionFilter>(48));
}

void ScenePainterState::onExited()
{
    ModeSelectionFilter::clear(m_services);
}
