#include "appengine/walkthrough/select_state_availability.h"

#include <QAbstractState>

SelectStateAvailability::SelectStateAvailability(QAbstractState* select)
    : m_select(select)
{
    if (!select)
        return;
    // Not on `entered`: a state is entered before it reports itself active,
    // so what a listener read there was the state before.
    connect(select, &QAbstractState::activeChanged, this, &WalkthroughAvailability::emitAvailabilityChanged);
}

SelectStateAvailability::~SelectStateAvailability() = default;

bool SelectStateAvailability::isSelecting() const
{
    return m_select && m_select->active();
}

bool SelectStateAvailability::isAvailable() const
{
    return isSelecting();
}
