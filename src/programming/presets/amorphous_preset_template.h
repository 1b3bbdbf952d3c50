/*
 * Declares a template that adds no data of its own: edits go to the record passed in, and getUuid
 * forwards to the static identifier, which can also be read without an instance.
 */
#pragma once

// "Amorphous": two colours blending in slow noise (element type
// "Perlin Noise").

#include "programming/presets/perlin_noise_template_base.h"

#include <QStringList>

class AmorphousPresetTemplate final : public PerlinNoiseTemplateBase
{
public:
    explicit AmorphousPresetTemplate(const PresetTemplates::Library& library);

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

private:
    // Reading, writing and randomising the speed all pass this one base, which keeps them in step.
    static constexpr std::uint32_t SpeedBase = 105000;
};
