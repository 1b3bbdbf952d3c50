/*
 * Matches bindings to registered endpoints and pushes changed source values through the resulting
 * links. Links hold shared pointers to their endpoints, so taking an endpoint out of its set is
 * not enough to stop deliveries; the unregister methods also go through the links.
 * m_linkedBindings mirrors the binding ids found in the targets, and whatever adds or removes a
 * target must update both. Changes normally touch single bindings, but a set rebuild flag makes
 * the next change pass start over from the archive.
 */
#include "interactions/interaction_binding_runtime.h"

#include "archive/committed_objects.h"
#include "interactions/interaction_messages.h"
#include "interactions/interaction_sink.h"
#include "interactions/interaction_source.h"
#include "interactions/interaction_transform.h"
#include "model/interfaces/interaction_binding.h"

#include <algorithm>

void InteractionBindingRuntime::registerSource(std::shared_ptr<InteractionSource> source)
{
    if (source)
        m_sources.insert(std::move(source));
}

void InteractionBindingRuntime::registerSink(std::shared_ptr<InteractionSink> sink)
{
    if (sink)
        m_sinks.insert(std::move(sink));
}

void InteractionBindingRuntime::unregisterSource(const std::shared_ptr<InteractionSource>& source)
{
    if (!source)
        return;
    // The set is searched by key, while the links below are matched by object. The two can differ
    // when this object's key was already taken at registration.
    if (const auto it = m_sources.find(source->getKey()); it != m_sources.end())
        m_sources.erase(it);
    const std::size_t before = m_links.size();
    std::erase_if(m_links, [&](const Link& link) {
        if (link.source != source)
            return false;
        // The ids must be freed along with the link, or addBinding would take these bindings for
        // linked and skip them in later edits.
        for (const Target& target : link.targets)
            m_linkedBindings.erase(target.bindingId);
        return true;
    });
    if (m_links.size() != before)
        m_rebuildNeeded = true;
}

void InteractionBindingRuntime::unregisterSink(const std::shared_ptr<InteractionSink>& sink)
{
    if (!sink)
        return;
    if (const auto it = m_sinks.find(sink->getKey()); it != m_sinks.end())
        m_sinks.erase(it);
    // Used only for comparing addresses; the caller's shared pointer keeps the object alive
    // meanwhile.
    const InteractionSink* const gone = sink.get();
    bool removed = false;
    for (auto link = m_links.begin(); link != m_links.end();) {
        const std::size_t before = link->targets.size();
        std::erase_if(link->targets, [&](const Target& target) {
            if (target.sink.get() != gone) {
                // A target may be a transform instead of the sink itself, so it also goes when it
                // leads to the removed sink.
                const auto* transform = dynamic_cast<const InteractionTransform*>(target.sink.get());
                if (!transform || !transform->leadsTo(gone))
                    return false;
            }
            m_linkedBindings.erase(target.bindingId);
            return true;
        });
        if (link->targets.size() == before) {
            ++link;
            continue;
        }
        removed = true;
        // A link that never had a target (its transform could not be made)
        // is not touched; one that lost its last goes.
        link = link->targets.empty() ? m_links.erase(link) : std::next(link);
    }
    if (removed)
        m_rebuildNeeded = true;
}

std::shared_ptr<InteractionSource> InteractionBindingRuntime::findSource(const InteractionPropertyKey& key) const
{
    // ByKey is transparent, so a bare key can be looked up without an endpoint object to wrap it.
    const auto it = m_sources.find(key);
    return it == m_sources.end() ? nullptr : *it;
}

std::shared_ptr<InteractionSink> InteractionBindingRuntime::findSink(const InteractionPropertyKey& key) const
{
    const auto it = m_sinks.find(key);
    return it == m_sinks.end() ? nullptr : *it;
}

void InteractionBindingRuntime::addAllBindings()
{
    // The engine plays the current database.
    forEachCommittedObject<InteractionBinding>(0, [this](Archive::ObjectId id, const InteractionBinding& binding) {
        addBinding(id, binding);
    });
}

void InteractionBindingRuntime::addBinding(const InteractionBinding& binding)
{
    addBinding(binding.getObjectId(), binding);
}

void InteractionBindingRuntime::addBinding(std::uint32_t bindingId, const InteractionBinding& binding)
{
    // A binding links once: a rebuild that read a commit whose change set
    // arrives in a later pass must not make it deliver twice.
    if (binding.validate() != 0 || m_linkedBindings.count(bindingId) != 0)
        return;
    // Both endpoints must be registered by now; a binding that fails here is not remembered and is
    // tried again only by a later add or rebuild.
    const std::shared_ptr<InteractionSource> source = findSource(binding.getSource());
    const std::shared_ptr<InteractionSink> sink = findSink(binding.getSink());
    if (!source || !sink)
        return;

    // Bindings of one source share a link, because propagate takes the value once per link and
    // hands the same value to each target.
    auto link = std::find_if(m_links.begin(), m_links.end(), [&](const Link& l) { return l.source == source; });
    if (link == m_links.end()) {
        m_links.push_back(Link{source, {}});
        link = std::prev(m_links.end());
    }
    std::shared_ptr<InteractionSink> target = sink;
    if (const auto& definition = binding.getTransform()) {
        const std::shared_ptr<InteractionTransform> transform = m_factory.create(definition, sink);
        if (!transform)
            return;
        target = transform->shared_from_this();
    }
    link->targets.push_back(Target{bindingId, std::move(target)});
    // Marked only after the target is stored, so a binding whose transform could not be made stays
    // free to be added later.
    m_linkedBindings.insert(bindingId);
}

void InteractionBindingRuntime::removeBinding(std::uint32_t bindingId)
{
    for (auto link = m_links.begin(); link != m_links.end(); ++link) {
        auto& targets = link->targets;
        const auto target =
            std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.bindingId == bindingId; });
        if (target == targets.end())
            continue;
        targets.erase(target);
        m_linkedBindings.erase(bindingId);
        // Erasing invalidates the iterator, which is harmless only because the method returns
        // before the loop advances.
        if (targets.empty())
            m_links.erase(link);
        return;
    }
}

void InteractionBindingRuntime::applyBindingChanges(const Archive::ArrayChangeSet& changes)
{
    if (m_rebuildNeeded) {
        // The change set itself is not read in this case: addAllBindings takes the bindings from
        // the archive, so applying the changes as well would be redundant.
        m_rebuildNeeded = false;
        m_links.clear();
        m_linkedBindings.clear();
        addAllBindings();
        return;
    }
    // A new binding has only an after, a deleted one only a before, and an edited one both.
    // Removing comes first, since addBinding skips an id that is still linked; an edited binding
    // thereby moves to the end of its source's targets.
    for (const Archive::ArrayObjectChange& change : changes) {
        // A slot of another class (a crafted or damaged project) is no binding.
        if (const Archive::ConstObjectPtr<InteractionBinding> before(change.before); before)
            removeBinding(change.objectId);
        if (const Archive::ConstObjectPtr<InteractionBinding> after(change.after); after)
            addBinding(change.objectId, *after);
    }
}

void InteractionBindingRuntime::propagate()
{
    // Endpoints are registered and unregistered outside propagation; should a
    // sink still make its engine drop endpoints while it acts, the walk goes
    // by index with the endpoints held, and a value never strays to a link
    // that moved into its place (that link's change waits for the next tick).
    for (std::size_t l = 0; l < m_links.size(); ++l) {
        if (!m_links[l].source->hasChanged())
            continue;
        const std::shared_ptr<InteractionSource> source = m_links[l].source;
        QStringList sourceMessages;
        // Taken once, ahead of the targets, so that all of them get the same value and the same
        // source messages.
        const InteractionValue value = source->takeValue(sourceMessages);
        for (std::size_t t = 0; l < m_links.size() && m_links[l].source == source && t < m_links[l].targets.size();
             ++t) {
            // This copy keeps the sink alive during deliver even if its target is erased from the
            // link meanwhile.
            const std::shared_ptr<InteractionSink> sink = m_links[l].targets[t].sink;
            QStringList messages;
            appendInteractionMessages(messages, sourceMessages);
            sink->deliver(value, messages);
            flushInteractionMessages(messages);
        }
    }
}

void InteractionBindingRuntime::clear()
{
    m_sources.clear();
    m_sinks.clear();
    m_links.clear();
    m_linkedBindings.clear();
}
