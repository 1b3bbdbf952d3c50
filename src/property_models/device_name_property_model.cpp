#include "property_models/device_name_property_model.h"

DeviceNamePropertyModel::DeviceNamePropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
}

DeviceNamePropertyModel::~DeviceNamePropertyModel() = default;
