#pragma once

// "Neo": one colour alternating with its dimmed form in noise (element
// type "Perlin Noise"). The gradient holds four stops, ids 0 to 3: the
// colour, dimmed, the colour, dimmed.

#include "programming/presets/perlin_noise_template_base.h"

#include <QStringList>

class NeoPresetTemplate final : public PerlinNoiseTemplateBase
{
public:
    explicit NeoPresetTemplate(const PresetTemplates::Library& library);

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

    // Puts the colour and its dimmed form on the four stops; a gradient
    // without exactly the stop ids 0 to 3 gets its four stops anew first.
    static void setColour(ColourGradient& gradient, const RGBData& colour);

private:
    static constexpr std::uint32_t SpeedBase = 130000;

    static void insertStops(ColourGradient& gradient);
};
