/*
 * Ties a selection filter to the time a painter mode is entered: entry asks the derived painter
 * for a filter and installs it, exit clears it. The finish action only posts the exit event.
 */
#include "appengine/services/modes/painter_mode_state.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/mode_selection_filter.h"
#include "appengine/services/selection_filter.h"

#include <QAction>

PainterModeState::PainterModeState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name,
                                   QState* parent)
    : FinishableState(stack, name, parent)
    , m_services(services)
{
    connect(finishAction(), &QAction::triggered, this, [this] { post(ExitPainterEvent::type()); });
}

PainterModeState::~PainterModeState() = default;

void PainterModeState::onEntered()
{
    // Made on entry, not in the constructor, where the derived painter's override could not be
    // reached yet.
    ModeSelectionFilter::install(m_services, makeSelectionFilter());
}

void PainterModeState::onExited()
{
    ModeSelectionFilter::clear(m_services);
}
