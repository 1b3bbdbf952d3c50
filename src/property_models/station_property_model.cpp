#include "property_models/station_property_model.h"

StationPropertyModel::StationPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

StationPropertyModel::~StationPropertyModel() = default;

void StationPropertyModel::refreshConnectionState()
{
}
