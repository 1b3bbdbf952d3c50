#include "appengine/walkthrough/walkthrough_library.h"

WalkthroughLibrary::WalkthroughLibrary(VeskoAppEngine& engine)
    : m_engine(engine)
{
}

WalkthroughLibrary::~WalkthroughLibrary() = default;

bool WalkthroughLibrary::contains(const QUuid&) const
{
    return false;
}
