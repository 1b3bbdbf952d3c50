#include "property_models/configure_outputs_property_model.h"

ConfigureOutputsPropertyModel::ConfigureOutputsPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

ConfigureOutputsPropertyModel::~ConfigureOutputsPropertyModel() = default;

void ConfigureOutputsPropertyModel::retranslate()
{
}
