#pragma once

// "Magma Flow": a fire gradient welling in noise (element type
// "Perlin Noise"). Strength reshapes the gradient: stronger pushes every
// stop towards the hot end.

#include "programming/presets/perlin_noise_template_base.h"

#include <QStringList>

class MagmaFlowPresetTemplate final : public PerlinNoiseTemplateBase
{
public:
    explicit MagmaFlowPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(PerlinNoiseParameters& record) override;
    QVariant getValue(const PerlinNoiseParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(PerlinNoiseParameters& record, const PresetTemplates::PropertyKey& key,
                  const QVariant& value) override;
    void randomise(PerlinNoiseParameters& record) override;

    static void buildGradient(PerlinNoiseParameters& record, double strength);
};
