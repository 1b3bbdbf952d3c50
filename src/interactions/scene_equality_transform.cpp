/*
 * Copies the scene id out of the definition at construction and leaves the comparison, with the
 * two translated result messages, to the shared transformIdEquality.
 */
#include "interactions/scene_equality_transform.h"

#include "interactions/id_transform_steps.h"
#include "interactions/interaction_messages.h"
#include "model/interfaces/scene_equality_transform_definition.h"

#include <QCoreApplication>

// Only the id is kept, so a later change to the definition doesn't reach this transform.
SceneEqualityTransform::SceneEqualityTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_id(definition->getScene())
{
}

InteractionValue SceneEqualityTransform::transform(const InteractionValue& value, QStringList& messages)
{
    return transformIdEquality(m_id, value, messages, QCoreApplication::translate("Interactions", "The scene matches."),
                               QCoreApplication::translate("Interactions", "The scene doesn't match."));
}
