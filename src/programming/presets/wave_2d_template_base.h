#pragma once

// What the six two-colour wave presets (element type "2D Wave") share: the
// crossed colour pair, the loop time, and the contour's angle, repeat count,
// wave style, density and rotation as each preset offers them. A preset
// names the properties it offers in its features; every other kind reads
// invalid and is ignored.

#include "model/programming/wave_2d_parameters.h"
#include "programming/presets/preset_template.h"

#include <cstdint>

struct Wave2DFeatures
{
    enum class Density : std::uint8_t { None, Plain, Limited };

    bool angle = false;
    bool count = false;
    bool style = false;
    bool rotation = false;
    // Without, Colour names the first colour alone and the second follows its temperature.
    bool pair = true;
    Density density = Density::None;
    bool loop = true;
    // Loop times outside 1 s .. 1 h are limited; without, stored as given.
    bool limitLoop = true;
    // Whole seconds a randomised loop time is drawn from.
    int randomLoopMin = 1;
    int randomLoopMax = 120;
};

class Wave2DTemplateBase : public PresetTemplates::PresetTemplate<204, Wave2DParameters>
{
public:
    QVariant getValue(const Wave2DParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(Wave2DParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    // Colour pair, loop time, then each offered property in the order of the features.
    void randomise(Wave2DParameters& record) override;
    QIcon getIcon(const Wave2DParameters& record, const QSize& size) const override;

    // The wave style code of a Style option (above 3: the smooth code) and back.
    static std::uint16_t styleCode(std::uint32_t option);
    static std::uint32_t styleOption(std::uint16_t code);

protected:
    Wave2DTemplateBase(const PresetTemplates::Library& library, const Wave2DFeatures& features);

    struct Defaults
    {
        RGBData first;
        RGBData second;
        std::uint32_t loopTime = 0;
        ContourParameters contour;
        std::uint16_t styleCode = 1;
        std::uint16_t density = 100;
        std::uint8_t invert = 0;
    };
    static void writeDefaults(Wave2DParameters& record, const Defaults& defaults);

private:
    Wave2DFeatures m_features;
};
