/*
 * Stores the new context before posting the event and emitting the signal, so a receiver that asks
 * for the context already reads the new value.
 */
#include "appengine/services/vesko_context_manager.h"

#include "appengine/services/switch_context_event.h"

#include <QStateMachine>

VeskoContextManager::VeskoContextManager(QStateMachine& stateMachine, VeskoContext context)
    : m_stateMachine(stateMachine), m_context(context)
{
}

void VeskoContextManager::setContext(VeskoContext context)
{
    if (context == m_context)
        return;
    m_context = context;
    m_stateMachine.postEvent(new SwitchContextEvent);
    emit contextChanged(context);
}
