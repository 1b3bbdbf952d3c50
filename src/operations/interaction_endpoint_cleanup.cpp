#include "operations/interaction_endpoint_cleanup.h"

#include "archive/typed_access.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_property_library.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"

#include <memory>

namespace TarnelOperations {

namespace {

// Definitions are shared between bindings and never edited in place: one
// that names a deleted tag is replaced by a changed copy.
template <class Definition>
bool withoutTags(const InteractionBinding::TransformPtr& transform, const Pellin::Bitvector& tags,
                 InteractionBinding::TransformPtr& replacement)
{
    const auto* typed = dynamic_cast<const Definition*>(transform.get());
    if (typed == nullptr || !typed->referencesAny(tags))
        return false;
    auto copy = std::make_shared<Definition>(*typed);
    copy->removeReferences(tags);
    replacement = std::move(copy);
    return true;
}

template <class... Definitions>
bool replaceTagDefinition(const InteractionBinding::TransformPtr& transform, const Pellin::Bitvector& tags,
                          InteractionBinding::TransformPtr& replacement)
{
    return (withoutTags<Definitions>(transform, tags, replacement) || ...);
}

} // namespace

void resetMissingInteractionEndpoints(const InteractionPropertyLibrary& library, std::uint32_t providerArray,
                                      std::uint32_t providerId)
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
        if (sourceGone)
            binding->setSource(missing);
        if (sinkGone)
            binding->setSink(missing);
    }
}

} // namespace TarnelOperations

namespace TarnelOperations {

void removeTagsFromInteractions(const Pellin::Bitvector& deletedTags)
{
    if (deletedTags.none())
        return;
    auto bindings = Archive::ObjectIterator<InteractionBinding>::beginEdit();
    while (bindings.next()) {
        InteractionBinding::TransformPtr replacement;
        if (!replaceTagDefinition<TagAdvanceTransformDefinition, TagEqualityTransformDefinition,
                                  TagFractionTransformDefinition, TagLookupTransformDefinition,
                                  TagPairTransformDefinition>(bindings->getTransform(), deletedTags, replacement))
            continue;
        bindings.current()->setTransform(std::move(replacement));
    }
}

} // namespace TarnelOperations
