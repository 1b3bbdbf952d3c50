/*
 * Adds the finish button's text and a one-array selection filter to the shared painter behaviour,
 * which installs the filter on entry and clears it on exit.
 */
#include "appengine/services/modes/scene_painter_state.h"

#include "appengine/services/modes/single_array_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

ScenePainterState::ScenePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : PainterModeState(services, stack, name, parent)
{
    retranslate();
}

ScenePainterState::~ScenePainterState() = default;

void ScenePainterState::retranslate()
{
    setActionText(finishAction(), tr("Finish"), QString());
}

std::unique_ptr<SelectionFilter> ScenePainterState::makeSelectionFilter() const
{
    // Only the array id is compared, so an object of array 48 passes whatever its own id.
    return std::make_unique<SingleArraySelectionFilter>(48);
}
