#pragma once

// The properties of the selected remote devices.

#include "property_models/vesko_property_model.h"

class VeskoServices;

class RemoteDevicePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit RemoteDevicePropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~RemoteDevicePropertyModel() override;
};
