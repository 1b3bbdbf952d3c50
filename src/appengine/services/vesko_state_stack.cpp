#include "appengine/services/vesko_state_stack.h"

#include <algorithm>

VeskoStateStack::VeskoStateStack(QObject* parent)
    : QObject(parent)
{
}

VeskoStateStack::~VeskoStateStack() = default;

void VeskoStateStack::push(VeskoState* state)
{
    m_states.push_back(state);
    emit stateChanged();
}

void VeskoStateStack::remove(VeskoState* state)
{
    m_states.erase(std::remove(m_states.begin(), m_states.end(), state), m_states.end());
    emit stateChanged();
}

VeskoState* VeskoStateStack::top() const
{
    return m_states.empty() ? nullptr : m_states.back();
}

void VeskoStateStack::setWorkingByKeys(bool byKeys)
{
    if (byKeys == m_byKeys)
        return;
    m_byKeys = byKeys;
    emit workingByKeysChanged(byKeys);
}
