/*
 * Labels the finish button of the fixture painter mode and supplies the filter that limits what
 * can be selected in it.
 */
#include "appengine/services/modes/fixture_painter_state.h"

#include "appengine/services/modes/fixture_painter_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

FixturePainterState::FixturePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : PainterModeState(services, stack, name, parent)
{
    retranslate();
}

FixturePainterState::~FixturePainterState() = default;

void FixturePainterState::retranslate()
{
    setActionText(finishAction(), tr("Finish"), tr("Exit painter mode"));
}

std::unique_ptr<SelectionFilter> FixturePainterState::makeSelectionFilter() const
{
    // Each call builds a new filter, and the caller owns it.
    return std::make_unique<FixturePainterSelectionFilter>();
}
