#include "interactions/interaction_binding_runtime.h"

void InteractionBindingRuntime::addAllBindings()
{
    // Every binding names a registered source and sink or is ignored; no
    // engine part registers endpoints yet, so none links.
}

void InteractionBindingRuntime::applyBindingChanges(const Archive::ArrayChangeSet& /*changes*/)
{
    if (m_rebuildNeeded) {
        m_rebuildNeeded = false;
        m_linkCount = 0;
        addAllBindings();
    }
}

void InteractionBindingRuntime::propagate()
{
}

void InteractionBindingRuntime::clear()
{
    m_linkCount = 0;
}
