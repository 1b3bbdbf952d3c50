/*
 * Compares an incoming level with a fixed threshold and returns the result as On or Off, inverted
 * when m_above is false.
 */
#include "interactions/fraction_threshold_transform.h"

#include "interactions/interaction_messages.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"

#include <QCoreApplication>

FractionThresholdTransform::FractionThresholdTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_threshold(definition->getThreshold())
    , m_above(definition->getOnWhenAbove())
{
}

InteractionValue FractionThresholdTransform::transform(const InteractionValue& value, QStringList& messages)
{
    const std::optional<double> level = value.toLevel();
    if (!level)
        return {};
    const bool atOrAbove = *level >= m_threshold;
    // The text follows the comparison alone, not m_above.
    appendInteractionMessage(messages, (atOrAbove ? QCoreApplication::translate("Interactions", "The level is above %1%.") : QCoreApplication::translate("Interactions", "The level is below %1%."))
                                           .arg(m_threshold * 100));
    // With threshold 0.5 and m_above false, a level of 0.3 gives On and 0.5 gives Off.
    return InteractionValue::onOff(atOrAbove == m_above);
}
