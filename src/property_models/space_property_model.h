#pragma once

// The properties of the selected spaces.

#include "property_models/vesko_property_model.h"

class VeskoAppEngine;

class SpacePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit SpacePropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SpacePropertyModel() override;
};
