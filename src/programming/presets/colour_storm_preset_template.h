#pragma once

// "Colour Storm": three to ten colours, spread evenly over the gradient,
// swirling in noise (element type "Perlin Noise"). The template keeps the
// colour list; the gradient is rebuilt from it on every edit.

#include "programming/presets/perlin_noise_template_base.h"

#include <QStringList>

class ColourStormPresetTemplate final : public PerlinNoiseTemplateBase
{
public:
    explicit ColourStormPresetTemplate(const PresetTemplates::Library& library);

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
    void updateDerived(PerlinNoiseParameters& record) override;

    const std::vector<RGBData>& colours() const { return m_colours; }

private:
    void setColourCount(unsigned int count);
    void rebuildGradient(PerlinNoiseParameters& record) const;

    std::vector<RGBData> m_colours;
};
