#pragma once

// The output addresses of controller 0 shown in the outputs panel.

#include "pellin_widgets/property/abstract_property_model.h"

class VeskoAppEngine;

class ConfigureOutputsPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit ConfigureOutputsPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ConfigureOutputsPropertyModel() override;

    void retranslate() override;

private:
    VeskoAppEngine& m_engine;
};
