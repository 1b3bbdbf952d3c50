/*
 * Answers a matching input with the opposite of the target's present state. The stored trigger is
 * resolved once at construction; each input is then filtered by it before the target is queried,
 * and a none result stands for no change.
 */
#include "interactions/flip_bool_transform.h"

#include "interactions/interaction_messages.h"
#include "model/interfaces/flip_bool_transform_definition.h"

#include <QCoreApplication>

FlipBoolTransform::FlipBoolTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
{
    switch (static_cast<std::uint8_t>(definition->getTrigger())) {
    case FlipBoolTransformDefinition::OnInputOn:
        m_trigger = true;
        break;
    case FlipBoolTransformDefinition::OnInputOff:
        m_trigger = false;
        break;
    default:
        break; // any input, and so any stored value beyond the known ones
    }
}

InteractionValue FlipBoolTransform::transform(const InteractionValue& value, QStringList& messages)
{
    const std::optional<bool> on = value.toOnOff();
    // With the trigger set to true, an off input stops here; with no trigger, both on and off go
    // through.
    if (!on || (m_trigger && *on != *m_trigger))
        return {};
    // The query may append its own text to the messages, so it is made only for inputs that passed
    // the filter.
    const std::optional<bool> current = getTarget()->currentValue(messages).toOnOff();
    return current ? InteractionValue::onOff(!*current) : InteractionValue();
}
