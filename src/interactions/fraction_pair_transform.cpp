/*
 * Maps an On/Off input to one of two levels copied from the definition at construction. An input
 * that is not On/Off gives none, as does a level that holds the no-change marker.
 */
#include "interactions/fraction_pair_transform.h"

#include <limits>

#include "interactions/interaction_messages.h"
#include "model/interfaces/fraction_pair_transform_definition.h"

#include <QCoreApplication>

FractionPairTransform::FractionPairTransform(MakeKey key, std::shared_ptr<const Definition> definition, std::shared_ptr<InteractionSink> target)
    : InteractionTransform(key, std::move(target))
    , m_levels{definition->getOffLevel(), definition->getOnLevel()}
{
}

InteractionValue FractionPairTransform::transform(const InteractionValue& value, QStringList& messages)
{
    const std::optional<bool> on = value.toOnOff();
    if (!on)
        return {};
    // The off level is stored first, so off picks index 0 and on picks index 1.
    const double level = m_levels[*on ? 1 : 0];
    // The lowest double marks "no change".
    if (level == std::numeric_limits<double>::lowest())
        return {};
    return InteractionValue::level(level);
}
