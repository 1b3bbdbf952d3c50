/*
 * Steps the target's level when an On arrives: it reads the level the target has now and returns
 * the shifted one.
 */
#include "interactions/fraction_raise_lower_transform.h"

#include <algorithm>

#include "interactions/interaction_messages.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"

#include <QCoreApplication>

FractionRaiseLowerTransform::FractionRaiseLowerTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_step(definition->getStep())
{
}

InteractionValue FractionRaiseLowerTransform::transform(const InteractionValue& value, QStringList& messages)
{
    const std::optional<bool> on = value.toOnOff();
    if (!on || !*on)
        return {};
    // The step is relative, so its base is the target's level at this moment; a target without a
    // level ends the work with an empty value.
    const std::optional<double> current = getTarget()->currentValue(messages).toLevel();
    if (!current)
        return {};
    // With step 0.25 and level 0.9 the sum 1.15 becomes 1.0, while the message still names the
    // full 25%.
    const double raised = std::clamp(m_step + *current, 0.0, 1.0);
    if (m_step > 0)
        appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Raise %1% by %2%.").arg(*current * 100).arg(m_step * 100));
    else if (m_step < 0)
        appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Lower %1% by %2%.").arg(*current * 100).arg(-m_step * 100));
    return InteractionValue::level(raised);
}
