/*
 * Walks the interaction bindings and detaches them from things that are gone: endpoint keys the
 * library no longer holds, and scene or tag ids inside transform definitions. Template helpers
 * take a list of definition classes, so scenes and tags share one path: test the ids, copy the
 * definition, strip the copy and give it to the binding. Endpoint resets can record the former
 * keys, which the restore function later reads to fill endpoints that are still empty. The
 * counting function applies the same tests without editing, so it can tell beforehand how far a
 * deletion reaches.
 */
#include "operations/interaction_endpoint_cleanup.h"

#include "archive/typed_access.h"
#include "interactions/interaction_property_library.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"

#include <cstddef>
#include <memory>

namespace TarnelOperations {

namespace {

// Definitions are shared between bindings and never edited in place: one
// that names a deleted id is replaced by a changed copy. The class is told
// by the definition's class data, so a subclass never passes for its base.
template <class Definition>
bool namesAny(const InteractionBinding::TransformPtr& transform, const Pellin::Bitvector& ids)
{
    // The order matters: the null test comes before the dereference, and the class test is what
    // makes the static cast valid.
    return transform && &transform->getMetaData() == &Definition::metaData
           && static_cast<const Definition&>(*transform).referencesAny(ids);
}

// On false, replacement is left as it was, which lets the caller try one class after another with
// the same variable.
template <class Definition>
bool withoutIds(const InteractionBinding::TransformPtr& transform, const Pellin::Bitvector& ids,
                InteractionBinding::TransformPtr& replacement)
{
    if (!namesAny<Definition>(transform, ids))
        return false;
    const auto& typed = static_cast<const Definition&>(*transform);
    auto copy = std::make_shared<Definition>(typed);
    // The ids are taken out while the copy is still private, before a binding can hold it.
    copy->removeReferences(ids);
    replacement = std::move(copy);
    return true;
}

template <class... Definitions>
void replaceDefinitions(const Pellin::Bitvector& ids)
{
    if (ids.none())
        return;
    auto bindings = Archive::ObjectIterator<InteractionBinding>::beginEdit();
    while (bindings.next()) {
        InteractionBinding::TransformPtr replacement;
        // The fold stops at the first class that yields a replacement. Class data identifies one
        // exact class, so a transform can match no more than one entry of the list. The binding is
        // only taken through current() once there is something to set.
        if ((withoutIds<Definitions>(bindings->getTransform(), ids, replacement) || ...))
            bindings.current()->setTransform(std::move(replacement));
    }
}

template <class... Definitions>
bool namesAnyOf(const InteractionBinding::TransformPtr& transform, const Pellin::Bitvector& ids)
{
    return ids.any() && (namesAny<Definitions>(transform, ids) || ...);
}

bool providedBy(const InteractionPropertyKey& key, const DeletedInteractionUses& deleted)
{
    // NoProvider is ruled out first, because otherwise a key that is already empty would match the
    // default providerArray. The size test keeps an object id beyond the end of the set from
    // reaching test(); such an id counts as not deleted.
    return deleted.providerArray != InteractionPropertyKey::NoProvider && key.providerArrayId == deleted.providerArray
           && key.providerObjectId < deleted.providers.size() && deleted.providers.test(key.providerObjectId);
}

} // namespace

// A key is reset only if it names this provider and the library lacks it in that direction. If a
// provider still offers one of two sources, bindings to the remaining one keep their key.
void resetMissingInteractionEndpoints(const InteractionPropertyLibrary& library, std::uint32_t providerArray,
                                      std::uint32_t providerId, std::vector<ResetInteractionEndpoints>* reset)
{
    const InteractionPropertyKey missing(QUuid(), InteractionPropertyKey::NoProvider,
                                         InteractionPropertyKey::NoProvider, 0);
    auto gone = [&](std::uint32_t direction, const InteractionPropertyKey& key) {
        return key.providerArrayId == providerArray && key.providerObjectId == providerId
               && !library.contains(direction, key);
    };
    auto bindings = Archive::ObjectIterator<InteractionBinding>::beginEdit();
    while (bindings.next()) {
        const bool sourceGone = gone(InteractionPropertyLibrary::Sources, bindings->getSource());
        const bool sinkGone = gone(InteractionPropertyLibrary::Sinks, bindings->getSink());
        if (!sourceGone && !sinkGone)
            continue;
        const auto binding = bindings.current();
        // Recorded before either setter runs, and with both keys even when only one is about to be
        // cleared; the restore works out which one was lost.
        if (reset != nullptr)
            reset->push_back(
                {static_cast<std::uint32_t>(binding->getObjectId()), binding->getSource(), binding->getSink()});
        // The binding keeps its transform: choosing the endpoint again must
        // not cost the user the transform's settings.
        const InteractionBinding::TransformPtr transform = binding->getTransform();
        if (sourceGone)
            binding->setSource(missing);
        if (sinkGone)
            binding->setSink(missing);
        // Comes after both setters, so the binding ends with its former transform whatever a
        // change of endpoint does to it.
        binding->setTransform(transform);
    }
}

// If only the source was reset, the record still holds the sink, but the current sink is not null
// and stays. A binding that no longer exists is passed over, and an endpoint whose former key was
// not valid is left empty.
void restoreInteractionEndpoints(const std::vector<ResetInteractionEndpoints>& reset)
{
    for (const ResetInteractionEndpoints& former : reset) {
        const auto current = Archive::findCommittedObject<InteractionBinding>(former.bindingId);
        if (!current)
            continue;
        const bool source = current->getSource().isNull() && former.source.isValid();
        const bool sink = current->getSink().isNull() && former.sink.isValid();
        if (!source && !sink)
            continue;
        const auto binding = Archive::editObject<InteractionBinding>(former.bindingId);
        // Held as a shared pointer of its own, not as a reference into the binding, so it outlives
        // what the setters do.
        const InteractionBinding::TransformPtr transform = binding->getTransform();
        if (source)
            binding->setSource(former.source);
        if (sink)
            binding->setSink(former.sink);
        binding->setTransform(transform);
    }
}

// A definition class that can name scenes has to stand both here and in interactionsChangedBy, or
// the count and the actual change drift apart. The tag list below is paired in the same way.
void removeScenesFromInteractions(const Pellin::Bitvector& deletedScenes)
{
    replaceDefinitions<SceneAdvanceTransformDefinition, SceneEqualityTransformDefinition,
                       SceneLookupTransformDefinition, SceneNumberTransformDefinition, ScenePairTransformDefinition>(
        deletedScenes);
}

// Each binding counts once however many reasons apply: one whose transform names a deleted scene
// and whose sink belongs to a deleted provider adds 1, not 2.
std::size_t interactionsChangedBy(const DeletedInteractionUses& deleted)
{
    std::size_t count = 0;
    auto bindings = Archive::ObjectIterator<InteractionBinding>::begin();
    while (bindings.next()) {
        const InteractionBinding::TransformPtr& transform = bindings->getTransform();
        if (namesAnyOf<SceneAdvanceTransformDefinition, SceneEqualityTransformDefinition,
                       SceneLookupTransformDefinition, SceneNumberTransformDefinition, ScenePairTransformDefinition>(
                transform, deleted.scenes)
            || namesAnyOf<TagAdvanceTransformDefinition, TagEqualityTransformDefinition, TagFractionTransformDefinition,
                          TagLookupTransformDefinition, TagPairTransformDefinition>(transform, deleted.tags)
            || providedBy(bindings->getSource(), deleted) || providedBy(bindings->getSink(), deleted))
            ++count;
    }
    return count;
}

void removeTagsFromInteractions(const Pellin::Bitvector& deletedTags)
{
    replaceDefinitions<TagAdvanceTransformDefinition, TagEqualityTransformDefinition, TagFractionTransformDefinition,
                       TagLookupTransformDefinition, TagPairTransformDefinition>(deletedTags);
}

} // namespace TarnelOperations
