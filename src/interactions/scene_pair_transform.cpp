/*
 * Keeps the definition's two scene ids in an array and picks one by the On/Off reading of the
 * input.
 */
#include "interactions/scene_pair_transform.h"

#include "interactions/interaction_messages.h"
#include "model/interfaces/scene_pair_transform_definition.h"

#include <QCoreApplication>

// The order matters: transform uses index 0 for off and 1 for on.
ScenePairTransform::ScenePairTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_ids{definition->getOffScene(), definition->getOnScene()}
{
}

InteractionValue ScenePairTransform::transform(const InteractionValue& value, QStringList& messages)
{
    // A value with no On/Off reading gives an empty result, without a message.
    const std::optional<bool> on = value.toOnOff();
    if (!on)
        return {};
    const std::uint32_t id = m_ids[*on ? 1 : 0];
    return id == InteractionValue::NoId ? InteractionValue() : InteractionValue::id(id);
}
