#pragma once

// Carries values from the engine's interaction sources to its sinks along the
// project's interaction bindings (archive array 53), once per engine tick.
// One lives inside the playback engine for the life of the process and works
// on the engine thread only, without a lock.
//
// The space, tag and schedule engines register their endpoints when they
// load a project; the bindings then become links, one per source object,
// each with its targets in the order their bindings were added. A binding
// whose endpoints are not registered, that fails its own check or whose
// transform cannot be made carries no value, silently. Registering an
// endpoint links nothing by itself: links are made when bindings are added
// or edited, and rebuilt after an unregistration took a link or a target.

#include "archive/change_signals.h"
#include "interactions/interaction_transform_factory.h"
#include "model/interfaces/interaction_property_key.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class InteractionBinding;
class InteractionSink;
class InteractionSource;

class InteractionBindingRuntime
{
public:
    // The binding that made it, and where the value goes: the binding's sink,
    // or the transform made for the binding, which forwards to that sink.
    struct Target
    {
        std::uint32_t bindingId = 0;
        std::shared_ptr<InteractionSink> sink;
    };
    // At most one per source object.
    struct Link
    {
        std::shared_ptr<InteractionSource> source;
        std::vector<Target> targets;
    };

    InteractionBindingRuntime() = default;
    InteractionBindingRuntime(const InteractionBindingRuntime&) = delete;
    InteractionBindingRuntime& operator=(const InteractionBindingRuntime&) = delete;

    // A null endpoint is ignored, and so is one whose key is registered
    // already (the first keeps it).
    void registerSource(std::shared_ptr<InteractionSource> source);
    void registerSink(std::shared_ptr<InteractionSink> sink);
    // Removes the registered endpoint with this one's key and every link or
    // target that uses this very object; when that took a link or a target,
    // the links are rebuilt at the next application of binding changes.
    void unregisterSource(const std::shared_ptr<InteractionSource>& source);
    void unregisterSink(const std::shared_ptr<InteractionSink>& sink);

    // Links every binding of the current project, in archive order.
    void addAllBindings();
    void addBinding(const InteractionBinding& binding);
    // The first target made by the binding goes; a link left without
    // targets goes with it.
    void removeBinding(std::uint32_t bindingId);
    // The binding array's change set of one engine pass (ascending ids): an
    // edited binding is removed and added again. After an unregistration took
    // a link or a target, every link is rebuilt instead.
    void applyBindingChanges(const Archive::ArrayChangeSet& changes);
    // Once per tick, before engine time advances: the value of every changed
    // source travels to the targets of its link, each delivery with its own
    // copy of the source's messages and one log line.
    void propagate();
    // Drops every endpoint and link (project deactivation).
    void clear();

    InteractionTransformFactory& getTransformFactory() { return m_factory; }
    const std::vector<Link>& getLinks() const { return m_links; }
    std::size_t getLinkCount() const { return m_links.size(); }
    bool isRebuildNeeded() const { return m_rebuildNeeded; }
    std::shared_ptr<InteractionSource> findSource(const InteractionPropertyKey& key) const;
    std::shared_ptr<InteractionSink> findSink(const InteractionPropertyKey& key) const;

private:
    void addBinding(std::uint32_t bindingId, const InteractionBinding& binding);

    struct ByKey
    {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const
        {
            return keyOf(a) < keyOf(b);
        }
        static const InteractionPropertyKey& keyOf(const InteractionPropertyKey& key) { return key; }
        template <class E>
        static const InteractionPropertyKey& keyOf(const std::shared_ptr<E>& endpoint)
        {
            return endpoint->getKey();
        }
    };

    std::set<std::shared_ptr<InteractionSource>, ByKey> m_sources;
    std::set<std::shared_ptr<InteractionSink>, ByKey> m_sinks;
    InteractionTransformFactory m_factory;
    std::vector<Link> m_links;
    // The bindings that have a target, each at most once.
    std::set<std::uint32_t> m_linkedBindings;
    bool m_rebuildNeeded = false;
};
