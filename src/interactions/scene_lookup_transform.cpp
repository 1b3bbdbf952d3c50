/*
 * Copies the definition's scene list at construction and leaves the number-to-scene step to the
 * shared transformIdLookup, supplying just the scene wording of its messages.
 */
#include "interactions/scene_lookup_transform.h"

#include "interactions/id_transform_steps.h"
#include "interactions/interaction_messages.h"
#include "model/interfaces/scene_lookup_transform_definition.h"

#include <QCoreApplication>

SceneLookupTransform::SceneLookupTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_lookup(definition->getScenes())
{
}

InteractionValue SceneLookupTransform::transform(const InteractionValue& value, QStringList& messages)
{
    // The %1 and %2 places are still unfilled when the texts are passed on, so a translation has
    // to keep them for the number and the upper bound.
    return transformIdLookup(m_lookup, value, messages, QCoreApplication::translate("Interactions", "The scene lookup is empty"),
                             QCoreApplication::translate("Interactions", "No scene has been assigned to number %1."),
                             QCoreApplication::translate("Interactions", "The number %1 is out of bounds of the scene lookup [0, %2]."));
}
