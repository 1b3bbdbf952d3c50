#pragma once

// A mode with one tool action, the finish button ("finishAction"), that the
// concrete mode connects to the event ending it.

#include "appengine/services/vesko_state.h"

class FinishableState : public VeskoState
{
    Q_OBJECT

public:
    FinishableState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~FinishableState() override;

    QAction* finishAction() const { return m_finishAction; }
    void refreshIcons();

private:
    QAction* m_finishAction;
};
