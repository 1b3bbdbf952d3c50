#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"

// On when the level is at or above the threshold, or below it.
class FractionThresholdTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FractionThresholdTransformDefinition, 525)

    double getThreshold() const { return m_threshold; }
    bool getOnWhenAbove() const { return m_onWhenAbove; }
    void setThreshold(double threshold) { m_threshold = threshold; }
    void setOnWhenAbove(bool onWhenAbove) { m_onWhenAbove = onWhenAbove; }

    // The output for a level: whether (level >= threshold) equals onWhenAbove.
    bool isOnAt(double level) const { return (level >= m_threshold) == m_onWhenAbove; }

private:
    double m_threshold = 0.5;
    bool m_onWhenAbove = true;
};
