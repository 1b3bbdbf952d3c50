#include "pellin_widgets/pellin_state.h"

PellinState::PellinState(const QString& name, QState* parent)
    : PellinState(name, QState::ExclusiveStates, parent)
{
}

PellinState::PellinState(const QString& name, QState::ChildMode childMode, QState* parent)
    : QState(childMode, parent)
{
    setObjectName(name);
}

PellinState::~PellinState() = default;
