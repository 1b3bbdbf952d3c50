#pragma once

// The project features dialog's layout: DALI under "Protocols", stations
// under "Devices", tags under "Tags", scheduling and interactions under
// "Trigger", dynamic and timeline scenes under "Editors".

#include "widgets/project/abstract_gui_features_widget_builder.h"

class GuiFeaturesWidgetBuilder : public AbstractGuiFeaturesWidgetBuilder
{
public:
    using AbstractGuiFeaturesWidgetBuilder::AbstractGuiFeaturesWidgetBuilder;

    void build() override;
    QFont categoryFont() const override;
};
