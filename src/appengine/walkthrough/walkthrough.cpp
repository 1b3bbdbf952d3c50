/*
 * Ties a walkthrough to its optional availability: changes there are passed on as the
 * walkthrough's own signal, and createSequence asks again at each call before it lets the subclass
 * make the steps.
 */
#include "appengine/walkthrough/walkthrough.h"

#include "appengine/walkthrough/walkthrough_availability.h"
#include "appengine/walkthrough/walkthrough_sequence.h"

Walkthrough::Walkthrough(std::unique_ptr<WalkthroughAvailability> availability, QObject* parent)
    : QObject(parent)
    , m_availability(std::move(availability))
{
    if (m_availability)
        connect(m_availability.get(), &WalkthroughAvailability::availabilityChanged, this,
                &Walkthrough::availabilityChanged);
}

// Defined here, where the availability's type is complete, as deleting it through the unique_ptr
// needs.
Walkthrough::~Walkthrough() = default;

bool Walkthrough::isAvailable() const
{
    return !m_availability || m_availability->isAvailable();
}

std::unique_ptr<WalkthroughSequence> Walkthrough::createSequence()
{
    if (!isAvailable())
        return nullptr;
    return makeSequence();
}
