#pragma once

// The output addresses of controller 0 shown in the outputs panel.

#include "pellin_widgets/property/abstract_property_model.h"

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class VeskoAppEngine;

class ConfigureOutputsPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit ConfigureOutputsPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ConfigureOutputsPropertyModel() override;

    void retranslate() override;

    // Follow the open project's edits.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);

private:
    VeskoAppEngine& m_engine;
};
