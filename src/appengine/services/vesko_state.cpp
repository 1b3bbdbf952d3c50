/*
 * Ties a mode's tool actions and its place on the shared stack to the machine entering and leaving
 * it: the base class runs first, then the stack, then the actions, and the subclass hook last, so
 * a hook finds the other steps done.
 */
#include "appengine/services/vesko_state.h"

#include "appengine/services/vesko_state_stack.h"

#include <QAction>
#include <QStateMachine>
#include <QToolBar>

VeskoState::VeskoState(VeskoStateStack& stack, const QString& name, QState* parent)
    : PellinState(name, parent)
    , m_stack(stack)
{
}

VeskoState::~VeskoState() = default;

void VeskoState::addAction(QAction* action)
{
    // Actions start disabled, so one added while the mode is already entered stays off until the
    // next entry.
    action->setEnabled(false);
    m_actions.append(action);
}

void VeskoState::setActionsEnabled(bool enabled)
{
    for (QAction* action : std::as_const(m_actions))
        action->setEnabled(enabled);
}

void VeskoState::addActionsTo(QToolBar* toolBar) const
{
    for (QAction* action : m_actions) {
        toolBar->addAction(action);
        if (QWidget* widget = toolBar->widgetForAction(action))
            widget->setObjectName(action->objectName());
    }
}

void VeskoState::onEntry(QEvent* event)
{
    PellinState::onEntry(event);
    m_stack.push(this);
    setActionsEnabled(true);
    onEntered();
}

void VeskoState::onExit(QEvent* event)
{
    PellinState::onExit(event);
    m_stack.remove(this);
    setActionsEnabled(false);
    onExited();
}

void VeskoState::post(QEvent::Type type)
{
    if (QStateMachine* owner = machine())
        owner->postEvent(new QEvent(type));
}
