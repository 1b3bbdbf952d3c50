#include "property_models/array_creation_tool_property_model.h"

ArrayCreationToolPropertyModel::ArrayCreationToolPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

ArrayCreationToolPropertyModel::~ArrayCreationToolPropertyModel() = default;

void ArrayCreationToolPropertyModel::onLayoutChanged()
{
}
