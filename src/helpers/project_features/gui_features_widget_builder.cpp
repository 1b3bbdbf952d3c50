#include "helpers/project_features/gui_features_widget_builder.h"

#include "helpers/project_features/gui_features_widget_config.h"
#include "widgets/project/gui_features_widget.h"

#include <QGuiApplication>

void GuiFeaturesWidgetBuilder::build()
{
    addCategory(0);
    addFeature(5);
    addCategory(2);
    addFeature(41);
    addCategory(4);
    addFeature(42);
    addCategory(1);
    addFeature(43);
    addFeature(46);
    addCategory(3);
    addFeature(44);
    addFeature(45);
}

QFont GuiFeaturesWidgetBuilder::categoryFont() const
{
    QFont font = QGuiApplication::font();
    font.setPointSize(12);
    return font;
}

std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> GuiFeaturesWidgetConfig::createBuilder()
{
    if (!widget())
        return nullptr;
    return std::make_unique<GuiFeaturesWidgetBuilder>(widget());
}
