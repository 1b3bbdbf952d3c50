#include "property_models/device_name_property_model.h"

DeviceNamePropertyModel::DeviceNamePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

DeviceNamePropertyModel::~DeviceNamePropertyModel() = default;
