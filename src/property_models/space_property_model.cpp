#include "property_models/space_property_model.h"

SpacePropertyModel::SpacePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

SpacePropertyModel::~SpacePropertyModel() = default;
