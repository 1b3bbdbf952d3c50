#pragma once

// What a load hands to the readers of its objects besides the bytes: typed
// contexts on the stream, each reader asking for the class it needs. The one
// who opens the stream sets the outermost context (a project load: its legacy
// record); a reader may add an inner one for a stretch of the read (an
// element handing its old colour list to its record) with ScopedLoadContext.
// Nothing is installed process-wide, so loads on different threads, each on
// its own stream, never see each other's context.

#include "archive/stream.h"

namespace Archive {

class LoadContext
{
public:
    virtual ~LoadContext() = default;
};

// The innermost context of class T on the stream, or null.
template <class T>
T* findLoadContext(const InStream& in)
{
    for (const LoadContextLink* link = in.innermostLoadContext(); link; link = link->outer) {
        if (T* found = dynamic_cast<T*>(link->context))
            return found;
    }
    return nullptr;
}

// Puts `context` innermost on the stream for its own lifetime; no allocation.
class ScopedLoadContext
{
public:
    ScopedLoadContext(InStream& in, LoadContext& context)
        : m_in(in)
        , m_link{&context, in.innermostLoadContext()}
        , m_previous(in.m_innerContext)
    {
        in.m_innerContext = &m_link;
    }
    ~ScopedLoadContext() { m_in.m_innerContext = m_previous; }
    ScopedLoadContext(const ScopedLoadContext&) = delete;
    ScopedLoadContext& operator=(const ScopedLoadContext&) = delete;

private:
    InStream& m_in;
    LoadContextLink m_link;
    const LoadContextLink* m_previous;
};

} // namespace Archive
