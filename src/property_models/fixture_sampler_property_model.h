#pragma once

// The properties of the selected fixture samplers.

#include "pellin_widgets/property/abstract_property_model.h"

class VeskoAppEngine;

class FixtureSamplerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit FixtureSamplerPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~FixtureSamplerPropertyModel() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    void retranslate() override;

private:
    VeskoAppEngine& m_engine;
};
