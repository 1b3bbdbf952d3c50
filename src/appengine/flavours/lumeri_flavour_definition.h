#pragma once

// The maker's own edition (1): chosen whenever developer mode is off.

#include "appengine/flavours/flavour_definition.h"

class LumeriFlavourDefinition : public FlavourDefinition
{
public:
    LumeriFlavourDefinition();
    std::uint8_t edition() const override;
    void applyFeatureDefaults(GuiFeatures& features) const override;
};
