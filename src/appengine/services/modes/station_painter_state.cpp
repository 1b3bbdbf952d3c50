#include "appengine/services/modes/station_painter_state.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/mode_selection_filter.h"
#include "appengine/services/modes/station_painter_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

StationPainterState::StationPainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : FinishableState(stack, name, parent)
    , m_services(services)
{
    connect(finishAction(), &QAction::triggered, this, [this] { post(ExitPainterEvent::type()); });
    retranslate();
}

StationPainterState::~StationPainterState() = default;

void StationPainterState::retranslate()
{
    setActionText(finishAction(), tr("Finish"), QString());
}

void StationPainterState::onEntered()
{
    ModeSelectionFilter::install(m_services, std::make_unique<StationPainterSelectionFilter>());
}

void StationPainterState::onExited()
{
    ModeSelectionFilter::clear(m_services);
}
