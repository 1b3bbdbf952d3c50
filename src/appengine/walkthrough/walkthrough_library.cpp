#include "appengine/walkthrough/walkthrough_library.h"

#include "appengine/walkthrough/walkthrough.h"

WalkthroughLibrary::WalkthroughLibrary(VeskoAppEngine& engine) : m_engine(engine)
{
}

WalkthroughLibrary::~WalkthroughLibrary() = default;

std::unique_ptr<Walkthrough> WalkthroughLibrary::create(const QUuid&) const
{
    // The program's walkthroughs come with their steps' pages.
    return nullptr;
}

bool WalkthroughLibrary::contains(const QUuid& uuid) const
{
    return create(uuid) != nullptr;
}
