#pragma once

// The project features dialog's choices for its panel: every feature may show
// its "Active" mark and may be switched off while unused; names use the
// default edition.

#include "widgets/project/abstract_gui_features_widget_config.h"

class GuiFeaturesWidgetConfig : public AbstractGuiFeaturesWidgetConfig
{
public:
    std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> createBuilder() override;
    bool showActive(GuiFeature) const override { return true; }
    bool canDisable(GuiFeature) const override { return true; }
};
