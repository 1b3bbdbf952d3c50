#include "property_models/space_property_model.h"

SpacePropertyModel::SpacePropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
}

SpacePropertyModel::~SpacePropertyModel() = default;
