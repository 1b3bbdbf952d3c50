#include "property_models/array_creation_tool_property_model.h"

ArrayCreationToolPropertyModel::ArrayCreationToolPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

ArrayCreationToolPropertyModel::~ArrayCreationToolPropertyModel() = default;

void ArrayCreationToolPropertyModel::retranslate()
{
}

void ArrayCreationToolPropertyModel::onLayoutChanged()
{
}
