#pragma once

// The running simulation of the whole project; the finish button ends it.

#include "appengine/services/finishable_state.h"
#include "appengine/services/vesko_state_text.h"

class ProjectSimulationState : public FinishableState
{
    Q_OBJECT

public:
    ProjectSimulationState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~ProjectSimulationState() override;

    VeskoStateText& stateText() override { return m_text; }
    void retranslate() override;

private:
    VeskoStateText m_text;
};
