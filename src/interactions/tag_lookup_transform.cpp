/*
 * Copies the definition's tag list at construction and has the shared transformIdLookup turn
 * incoming numbers into entries of it.
 */
#include "interactions/tag_lookup_transform.h"

#include "interactions/id_transform_steps.h"
#include "interactions/interaction_messages.h"
#include "model/interfaces/tag_lookup_transform_definition.h"

#include <QCoreApplication>

// A position in the list is the number that selects the tag, so the order of getTags() must be
// kept.
TagLookupTransform::TagLookupTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_lookup(definition->getTags())
{
}

InteractionValue TagLookupTransform::transform(const InteractionValue& value, QStringList& messages)
{
    // The texts go out with %1 and %2 unfilled; translations must keep both places.
    return transformIdLookup(m_lookup, value, messages, QCoreApplication::translate("Interactions", "The tag lookup is empty"),
                             QCoreApplication::translate("Interactions", "No tag has been assigned to number %1."),
                             QCoreApplication::translate("Interactions", "The number %1 is out of bounds of the tag lookup [0, %2]."));
}
