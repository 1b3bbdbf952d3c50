/*
 * Passes a value through the subclass's transform and on to the target.
 */
#include "interactions/interaction_transform.h"

InteractionTransform::InteractionTransform(MakeKey /*key*/, std::shared_ptr<InteractionSink> target)
    : InteractionSink(InteractionPropertyKey())
    , m_target(std::move(target))
{
}

InteractionTransform::~InteractionTransform() = default;

InteractionValue InteractionTransform::currentValue(QStringList& /*messages*/)
{
    return {};
}

void InteractionTransform::deliver(const InteractionValue& value, QStringList& messages)
{
    if (!m_target)
        return;
    const InteractionValue result = transform(value, messages);
    // A result of kind none is delivered as well; dropping it is left to the target.
    m_target->deliver(result, messages);
}
