#include "pellin_widgets/state_machine_event_transition.h"

#include <QEvent>

StateMachineEventTransition::StateMachineEventTransition(int eventType)
    : QAbstractTransition(nullptr)
    , m_eventType(eventType)
{
}

bool StateMachineEventTransition::eventTest(QEvent* event)
{
    return event && static_cast<int>(event->type()) == m_eventType;
}

void StateMachineEventTransition::onTransition(QEvent*)
{
}
