#pragma once

// Turns a level into On/Off: on at or above the threshold, or (above clear)
// on below it.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>

class FractionThresholdTransformDefinition;

class FractionThresholdTransform : public InteractionTransform
{
public:
    using Definition = FractionThresholdTransformDefinition;

    FractionThresholdTransform(MakeKey key, std::shared_ptr<const FractionThresholdTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    double m_threshold = 0.0;
    bool m_above = true;
};
