/*
 * Takes the tag id from the definition at construction and passes it to the shared
 * transformIdEquality with the messages for a match and a mismatch.
 */
#include "interactions/tag_equality_transform.h"

#include "interactions/id_transform_steps.h"
#include "interactions/interaction_messages.h"
#include "model/interfaces/tag_equality_transform_definition.h"

#include <QCoreApplication>

// The definition isn't stored, so a different tag needs a newly built transform.
TagEqualityTransform::TagEqualityTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_id(definition->getTag())
{
}

InteractionValue TagEqualityTransform::transform(const InteractionValue& value, QStringList& messages)
{
    return transformIdEquality(m_id, value, messages, QCoreApplication::translate("Interactions", "The tag matches."),
                               QCoreApplication::translate("Interactions", "The tag doesn't match."));
}
