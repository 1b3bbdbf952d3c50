#include "appengine/walkthrough/walkthrough_library.h"

#include "appengine/walkthrough/walkthrough.h"

WalkthroughLibrary::WalkthroughLibrary()
{
}

WalkthroughLibrary::~WalkthroughLibrary() = default;

std::unique_ptr<Walkthrough> WalkthroughLibrary::create(const QUuid& uuid) const
{
    const auto found = m_factories.find(uuid);
    return found == m_factories.end() ? nullptr : found->second();
}

void WalkthroughLibrary::add(const QUuid& uuid, std::function<std::unique_ptr<Walkthrough>()> factory)
{
    m_factories[uuid] = std::move(factory);
}

bool WalkthroughLibrary::contains(const QUuid& uuid) const
{
    return create(uuid) != nullptr;
}
