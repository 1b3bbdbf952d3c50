#pragma once

// The sister brand's edition (4): controllers without digital inputs and outputs.

#include "appengine/flavours/flavour_definition.h"

class OstovaFlavourDefinition : public FlavourDefinition
{
public:
    OstovaFlavourDefinition();
    std::uint8_t edition() const override;
    void applyFeatureDefaults(GuiFeatures& features) const override;
};
