#pragma once

// "Plasma Web": three colours mirrored about the middle of the gradient
// in noise (element type "Perlin Noise").

#include "programming/presets/perlin_noise_template_base.h"

#include <QStringList>

#include <array>

class PlasmaWebPresetTemplate final : public PerlinNoiseTemplateBase
{
public:
    explicit PlasmaWebPresetTemplate(const PresetTemplates::Library& library);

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
    static constexpr std::uint32_t SpeedBase = 105000;
    static constexpr std::uint16_t Outer = 12341;
    static constexpr std::uint16_t Inner = 24681;
    static constexpr std::uint16_t Near = 28937;
    static constexpr std::uint16_t Centre = 32768;
    // Colour steps 0 to 2: the centre, the near pair, the outer pair.
    static constexpr std::array<std::uint16_t, 3> StepPositions{Centre, Near, Outer};

    // The colour at the position and at its mirror, 65535 - position.
    static void putPair(ColourGradient& gradient, std::uint16_t position, const RGBData& colour);
};
