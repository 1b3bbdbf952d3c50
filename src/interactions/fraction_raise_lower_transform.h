#pragma once

// Raises (positive step) or lowers (negative step) the target's level by the
// step each time the input turns on, limited to [0, 1].

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>

class FractionRaiseLowerTransformDefinition;

class FractionRaiseLowerTransform : public InteractionTransform
{
public:
    using Definition = FractionRaiseLowerTransformDefinition;

    FractionRaiseLowerTransform(MakeKey key, std::shared_ptr<const FractionRaiseLowerTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    double m_step = 0.0;
};
