#include "property_models/remote_device_property_model.h"

RemoteDevicePropertyModel::RemoteDevicePropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
}

RemoteDevicePropertyModel::~RemoteDevicePropertyModel() = default;
