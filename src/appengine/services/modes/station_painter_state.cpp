/*
 * Sets the finish button's text and provides the filter that the shared painter code installs on
 * entry and clears on exit.
 */
#include "appengine/services/modes/station_painter_state.h"

#include "appengine/services/modes/station_painter_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

StationPainterState::StationPainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : PainterModeState(services, stack, name, parent)
{
    retranslate();
}

StationPainterState::~StationPainterState() = default;

void StationPainterState::retranslate()
{
    setActionText(finishAction(), tr("Finish"), QString());
}

std::unique_ptr<SelectionFilter> StationPainterState::makeSelectionFilter() const
{
    // The filter has no state of its own; ownership goes to the caller, which passes it on.
    return std::make_unique<StationPainterSelectionFilter>();
}
