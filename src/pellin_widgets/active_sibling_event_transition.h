#pragma once

// A transition of the mode machine fired by one event type only while a
// sibling state is active: a mode of one parallel region that another
// region's mode decides about (Escape ending a simulation only in "Select").

#include "pellin_widgets/state_machine_event_transition.h"

class QAbstractState;

class ActiveSiblingEventTransition : public StateMachineEventTransition
{
    Q_OBJECT

public:
    // The sibling is not owned; it lives in the same machine.
    ActiveSiblingEventTransition(int eventType, QAbstractState* sibling);

protected:
    bool eventTest(QEvent* event) override;

private:
    QAbstractState* m_sibling;
};
