#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"

// Steps the sink's level by a signed amount on each on-input.
class FractionRaiseLowerTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FractionRaiseLowerTransformDefinition, 530)

    double getStep() const { return m_step; }
    void setStep(double step) { m_step = step; }

private:
    double m_step = 0.0;
};
