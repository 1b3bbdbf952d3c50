#include "appengine/walkthrough/select_state_availability.h"

#include <QAbstractState>

SelectStateAvailability::SelectStateAvailability(QAbstractState* select)
    : m_select(select)
{
    if (!select)
        return;
    connect(select, &QAbstractState::entered, this, &WalkthroughAvailability::emitAvailabilityChanged);
    connect(select, &QAbstractState::exited, this, &WalkthroughAvailability::emitAvailabilityChanged);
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
