#include "property_models/remote_device_property_model.h"

RemoteDevicePropertyModel::RemoteDevicePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

RemoteDevicePropertyModel::~RemoteDevicePropertyModel() = default;
