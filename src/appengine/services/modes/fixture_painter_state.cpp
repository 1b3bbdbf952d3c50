#include "appengine/services/modes/fixture_painter_state.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/fixture_painter_selection_filter.h"
#include "appengine/services/modes/mode_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

FixturePainterState::FixturePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : FinishableState(stack, name, parent)
    , m_services(services)
{
    connect(finishAction(), &QAction::triggered, this, [this] { post(ExitPainterEvent::type()); });
    retranslate();
}

FixturePainterState::~FixturePainterState() = default;

void FixturePainterState::retranslate()
{
    setActionText(finishAction(), tr("Finish"), tr("Exit painter mode"));
}

void FixturePainterState::onEntered()
{
    ModeSelectionFilter::install(m_services, std::make_unique<FixturePainterSelectionFilter>());
}

void FixturePainterState::onExited()
{
    ModeSelectionFilter::clear(m_services);
}
