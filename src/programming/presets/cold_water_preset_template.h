/*
 * Declares a noise preset that adds no data members: the settings live in the record passed to
 * each call, and the base class provides the shared handling.
 */
#pragma once

// "Cold Water": blue and white moving like water (element type
// "Perlin Noise").

#include "programming/presets/perlin_noise_template_base.h"

#include <QStringList>

class ColdWaterPresetTemplate final : public PerlinNoiseTemplateBase
{
public:
    explicit ColdWaterPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    // The tags are built through translation at the time of the call.
    static QStringList categories();
    // Shared by getUuid, so the identifier can be had with or without an instance.
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(PerlinNoiseParameters& record) override;
    QVariant getValue(const PerlinNoiseParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(PerlinNoiseParameters& record, const PresetTemplates::PropertyKey& key,
                  const QVariant& value) override;
    void randomise(PerlinNoiseParameters& record) override;
};
