#pragma once

// Carries values from the engine's interaction sources to its sinks along the
// project's interaction bindings (archive array 53), once per engine tick.
// One lives inside the playback engine for the life of the process and works
// on the engine thread only, without a lock.
//
// The space, tag and schedule engines register their endpoints when they
// load a project; a binding whose source or sink is not registered carries
// no value. Until endpoints exist no binding links, so propagation has
// nothing to carry.

#include "archive/change_signals.h"

class InteractionBindingRuntime
{
public:
    InteractionBindingRuntime() = default;
    InteractionBindingRuntime(const InteractionBindingRuntime&) = delete;
    InteractionBindingRuntime& operator=(const InteractionBindingRuntime&) = delete;

    // Links every binding of the current project, in archive order.
    void addAllBindings();
    // The binding array's change set of one engine pass: an edited binding
    // is removed and added again; after an endpoint went away, everything
    // is relinked instead.
    void applyBindingChanges(const Archive::ArrayChangeSet& changes);
    // Once per tick, before engine time advances: every changed source's
    // value travels to the targets of its link.
    void propagate();
    // Drops every endpoint and link (project deactivation).
    void clear();

    std::size_t getLinkCount() const { return m_linkCount; }

private:
    std::size_t m_linkCount = 0;
    bool m_rebuildNeeded = false;
};
