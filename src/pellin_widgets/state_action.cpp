#include "pellin_widgets/state_action.h"

#include <QAbstractState>
#include <QCoreApplication>
#include <QStateMachine>

StateAction::StateAction(QAbstractState* state, QObject* parent) : QAction(parent), m_state(state)
{
    connect(this, &QAction::toggled, this, &StateAction::post);
    connect(state, &QAbstractState::entered, this, [this] { follow(true); });
    connect(state, &QAbstractState::exited, this, [this] { follow(false); });
}

void StateAction::setEventTypes(QEvent::Type on, QEvent::Type off)
{
    m_onType = on;
    m_offType = off;
    setCheckable(off != QEvent::None);
}

void StateAction::post(bool checked)
{
    if (!m_posting)
        return;
    const QEvent::Type type = checked ? m_onType : m_offType;
    if (type == QEvent::None)
        return;
    QStateMachine* machine = m_state->machine();
    if (!machine)
        return;
    emit aboutToPostEvent(type);
    machine->postEvent(new QEvent(type));
}

void StateAction::follow(bool checked)
{
    m_posting = false;
    setChecked(checked);
    m_posting = true;
}
