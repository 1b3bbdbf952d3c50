/*
 * Lets a state machine take a transition only for one event type and a confirming callback;
 * without a callback it never fires.
 */
#include "pellin_widgets/confirmed_event_transition.h"

#include <QEvent>

ConfirmedEventTransition::ConfirmedEventTransition(int eventType, std::function<bool()> confirmation)
    : QAbstractTransition(nullptr)
    , m_eventType(eventType)
    , m_confirmation(std::move(confirmation))
{
}

bool ConfirmedEventTransition::eventTest(QEvent* event)
{
    if (!event || static_cast<int>(event->type()) != m_eventType)
        return false;
    return m_confirmation && m_confirmation();
}

// Required by the base class; the transition has no action.
void ConfirmedEventTransition::onTransition(QEvent*)
{
}
