#include "appengine/walkthrough/walkthrough_library.h"

#include "appengine/walkthrough/walkthrough_sequence.h"

WalkthroughLibrary::WalkthroughLibrary() = default;

WalkthroughLibrary::~WalkthroughLibrary() = default;

std::unique_ptr<WalkthroughSequence> WalkthroughLibrary::createSequence(const QUuid& uuid) const
{
    const auto found = m_factories.find(uuid);
    return found == m_factories.end() || !found->second ? nullptr : found->second();
}

void WalkthroughLibrary::add(const QUuid& uuid, Factory factory)
{
    m_factories[uuid] = std::move(factory);
}

bool WalkthroughLibrary::contains(const QUuid& uuid) const
{
    return m_factories.count(uuid) != 0;
}
