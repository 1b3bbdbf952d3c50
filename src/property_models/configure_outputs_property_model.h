#pragma once

// The output addresses of controller 0 shown in the outputs panel.

#include "property_models/vesko_property_model.h"

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class VeskoAppEngine;

class ConfigureOutputsPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit ConfigureOutputsPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ConfigureOutputsPropertyModel() override;


    // Follow the open project's edits.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
};
