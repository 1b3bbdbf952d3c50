/*
 * Connects by signal name at run time and remembers whether that worked. The slot takes no
 * arguments, so those of the signal are dropped.
 */
#include "appengine/walkthrough/walkthrough_signal_relay.h"

WalkthroughSignalRelay::WalkthroughSignalRelay(QObject* sender, const char* signal, std::function<void()> handler)
    : m_handler(std::move(handler))
{
    if (sender)
        m_connected = bool(connect(sender, signal, this, SLOT(fire())));
}

WalkthroughSignalRelay::~WalkthroughSignalRelay() = default;

void WalkthroughSignalRelay::fire()
{
    if (m_handler)
        m_handler();
}
