/*
 * Supplies the project features dialog with its layout and the config's factory method that
 * creates the builder for it.
 */
#include "helpers/project_features/gui_features_widget_builder.h"

#include "helpers/project_features/gui_features_widget_config.h"
#include "model/core/gui_feature_ids.h"
#include "widgets/project/gui_feature_catalogue.h"
#include "widgets/project/gui_features_widget.h"

#include <QGuiApplication>

// A feature belongs to the category added before it, so the order of calls is the layout:
// Interactions moved above TriggerCategory would appear under Tags.
void GuiFeaturesWidgetBuilder::build()
{
    using namespace GuiFeatureCatalogue;
    addCategory(ProtocolsCategory);
    addFeature(GuiFeatureIds::Dali);
    addCategory(DevicesCategory);
    addFeature(GuiFeatureIds::Stations);
    addCategory(TagsCategory);
    addFeature(GuiFeatureIds::Tags);
    addCategory(TriggerCategory);
    addFeature(GuiFeatureIds::Scheduling);
    addFeature(GuiFeatureIds::Interactions);
    addCategory(EditorsCategory);
    addFeature(GuiFeatureIds::DynamicScene);
    addFeature(GuiFeatureIds::TimelineScene);
}

QFont GuiFeaturesWidgetBuilder::categoryFont() const
{
    // A copy of the application's font: family and style follow it, only the size is fixed.
    QFont font = QGuiApplication::font();
    font.setPointSize(12);
    return font;
}

std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> GuiFeaturesWidgetConfig::createBuilder()
{
    // Without a widget there is nothing to build into, so callers must expect null.
    if (!widget())
        return nullptr;
    return std::make_unique<GuiFeaturesWidgetBuilder>(widget());
}
