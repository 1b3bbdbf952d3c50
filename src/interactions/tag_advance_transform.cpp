/*
 * Settles the candidate tag ids in the constructor and gives them, with the advance mode, to an
 * AdvanceSelection that transform consults for each input. Later edits to the tag set don't reach
 * the list.
 */
#include "interactions/tag_advance_transform.h"

#include "archive/committed_objects.h"
#include "model/core/tag_set.h"
#include "model/interfaces/tag_advance_transform_definition.h"

namespace {

std::vector<std::uint32_t> tagCandidates(const TagAdvanceTransformDefinition& definition,
                                         const std::shared_ptr<InteractionSink>& target)
{
    if (static_cast<std::uint8_t>(definition.getAdvanceContent()) != TagAdvanceTransformDefinition::AllTags)
        return definition.getTags();
    // The target's provider object id is taken as the id of a tag set. Without a target, or if no
    // such set is committed, the definition's own list is used instead; a set that exists but has
    // no tags gives an empty list.
    const auto set = target ? findCommittedObject<TagSet>(target->getKey().providerObjectId) : Archive::ConstObjectPtr<TagSet>();
    return set ? set->getTagIds() : definition.getTags();
}

} // namespace

#include "interactions/interaction_messages.h"
#include "model/interfaces/tag_advance_transform_definition.h"

#include <QCoreApplication>

// The base class is built first and takes over target, so the candidates are worked out from
// getTarget() and not from the moved-from parameter.
TagAdvanceTransform::TagAdvanceTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_selection(tagCandidates(*definition, getTarget()), static_cast<std::uint8_t>(definition->getAdvanceMode()))
{
}

InteractionValue TagAdvanceTransform::transform(const InteractionValue& value, QStringList& messages)
{
    // select gets a callable for the current tag, so the target is read only when the selection
    // asks for it.
    return m_selection.select(
        value, [&] { return getTarget()->currentValue(messages); }, messages, QCoreApplication::translate("Interactions", "Selecting next tag"),
        QCoreApplication::translate("Interactions", "Selecting random tag"));
}
