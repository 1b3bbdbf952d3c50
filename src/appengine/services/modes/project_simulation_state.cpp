/*
 * Gives the simulation mode its title, tip and finish button text, and turns that button into an
 * event that asks for the simulation's end.
 */
#include "appengine/services/modes/project_simulation_state.h"

#include "appengine/services/deactivate_project_simulation_event.h"
#include "style/action_text.h"

#include <QAction>

ProjectSimulationState::ProjectSimulationState(VeskoStateStack& stack, const QString& name, QState* parent)
    : FinishableState(stack, name, parent)
{
    // Using this state as the connection's context drops the lambda when the state is destroyed.
    connect(finishAction(), &QAction::triggered, this, [this] { post(DeactivateProjectSimulationEvent::type()); });
    retranslate();
}

ProjectSimulationState::~ProjectSimulationState() = default;

void ProjectSimulationState::retranslate()
{
    m_text.setTitleText(tr("Simulating project"));
    m_text.setTipText(tr("Press stop or Escape to exit."));
    setActionText(finishAction(), tr("End project simulation"), QString());
}
