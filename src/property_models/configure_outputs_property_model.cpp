#include "property_models/configure_outputs_property_model.h"

#include "archive/change_signals.h"

ConfigureOutputsPropertyModel::ConfigureOutputsPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

ConfigureOutputsPropertyModel::~ConfigureOutputsPropertyModel() = default;

void ConfigureOutputsPropertyModel::onControllerChanged(const Archive::ObjectChangeSignal&)
{
}

void ConfigureOutputsPropertyModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal&)
{
}
