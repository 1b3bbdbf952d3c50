#pragma once

// The properties of the selected spaces.

#include "property_models/vesko_property_model.h"

class VeskoServices;

class SpacePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit SpacePropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~SpacePropertyModel() override;
};
