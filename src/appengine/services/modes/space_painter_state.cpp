#include "appengine/services/modes/space_painter_state.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/mode_selection_filter.h"
#include "appengine/services/modes/single_array_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

SpacePainterState::SpacePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : FinishableState(stack, name, parent)
    , m_services(services)
{
    connect(finishAction(), &QAction::triggered, this, [this] { post(ExitPainterEvent::type()); });
    retranslate();
}

SpacePainterState::~SpacePainterState() = default;

void SpacePainterState::retranslate()
{
    m_text.setTitleText(tr("Painting spaces..."));
    m_text.setTipText(tr("Click to start a freeform space. Click and drag to create a rectangular space. Press Escape to finish."));
    setActionText(finishAction(), tr("Finish"), tr("Exit painter mode"));
}

void SpacePainterState::onEntered()
{
    ModeSelectionFilter::install(m_services, std::make_unique<SingleArraySelectionFilter>(45));
}

void SpacePainterState::onExited()
{
    ModeSelectionFilter::clear(m_services);
}
