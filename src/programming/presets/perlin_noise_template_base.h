#pragma once

// What the six Perlin noise presets (element type "Perlin Noise") share:
// the noise fields of the defaults, the speed that stands for the loop
// time (the faster, the shorter, from a base loop each preset names), the
// loop time within bounds, and the icon.

#include "model/programming/perlin_noise_parameters.h"
#include "programming/presets/preset_template.h"

#include <cstdint>

namespace PresetTemplates {
class PresetRandom;
}

class PerlinNoiseTemplateBase : public PresetTemplates::PresetTemplate<207, PerlinNoiseParameters>
{
public:
    QIcon getIcon(const PerlinNoiseParameters& record, const QSize& size) const final;

protected:
    explicit PerlinNoiseTemplateBase(const PresetTemplates::Library& library)
        : PresetTemplate(library)
    {
    }

    // Everything but the gradient.
    struct Defaults
    {
        std::uint32_t loopTime = 0;
        float xScale = 0;
        float yScale = 0;
        float value = 0;
        std::uint16_t depth = 0;
        std::uint8_t variant = 0;
        std::uint16_t seed = 0;
    };
    static void writeDefaults(PerlinNoiseParameters& record, const Defaults& defaults);

    // Speed (base - loop) / 100000; a speed below 0.02 is the loop of base - 2000.
    static QVariant speedValue(const PerlinNoiseParameters& record, std::uint32_t base);
    static void setSpeed(PerlinNoiseParameters& record, std::uint32_t base, const QVariant& value);
    // n / 20, n uniform 2 .. 20, through setSpeed.
    static void randomiseSpeed(PerlinNoiseParameters& record, std::uint32_t base,
                               PresetTemplates::PresetRandom& random);

    static QVariant loopValue(const PerlinNoiseParameters& record);
    // Limited to 30 s .. 5 min.
    static void setLoopTime(PerlinNoiseParameters& record, const QVariant& value);
    // n seconds, n uniform 30 .. 120.
    static void randomiseLoopTime(PerlinNoiseParameters& record, PresetTemplates::PresetRandom& random);
};
