/*
 * Nested locks add up, and only the outermost pair runs the hooks.
 */
#include "pellin_core/scope_lockable.h"

void ScopeLockable::lock()
{
    if (m_lockCount++ == 0)
        lockBegin();
}

void ScopeLockable::unlock()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0)
        lockEnd();
}
