#pragma once

// The partner edition (3): its own dial and input names, no web links.

#include "appengine/flavours/flavour_definition.h"

class BrisadFlavourDefinition : public FlavourDefinition
{
public:
    BrisadFlavourDefinition();
    std::uint8_t edition() const override;
    void applyFeatureDefaults(GuiFeatures& features) const override;
};
