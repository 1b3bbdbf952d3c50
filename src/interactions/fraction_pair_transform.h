#pragma once

// Turns On/Off into one of two levels; a level of the lowest double is the
// no-change mark and delivers nothing.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>
#include <array>

class FractionPairTransformDefinition;

class FractionPairTransform : public InteractionTransform
{
public:
    using Definition = FractionPairTransformDefinition;

    FractionPairTransform(MakeKey key, std::shared_ptr<const FractionPairTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    std::array<double, 2> m_levels{}; // off, on
};
