#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"

#include <limits>

// A level for off and one for on.
class FractionPairTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FractionPairTransformDefinition, 524)

    // A level that leaves the sink's level as it is.
    static constexpr double NoChange = std::numeric_limits<double>::lowest();

    double getOffLevel() const { return m_offLevel; }
    double getOnLevel() const { return m_onLevel; }
    void setOffLevel(double level) { m_offLevel = level; }
    void setOnLevel(double level) { m_onLevel = level; }

private:
    double m_offLevel = 0.0;
    double m_onLevel = 1.0;
};
