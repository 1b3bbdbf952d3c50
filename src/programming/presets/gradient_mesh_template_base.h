#pragma once

// What the four gradient mesh presets (element type "Gradient Mesh") share:
// the defaults row each writes, the loop time within the preset's bounds
// and the icon. A preset maps its colours and its own kinds through
// ownValue and setOwnValue.

#include "model/programming/gradient_mesh_parameters.h"
#include "programming/presets/preset_template.h"

#include <cstdint>
#include <vector>

namespace PresetTemplates {
class PresetRandom;
}

class GradientMeshTemplateBase : public PresetTemplates::PresetTemplate<219, GradientMeshParameters>
{
public:
    QVariant getValue(const GradientMeshParameters& record, const PresetTemplates::PropertyKey& key) const final;
    void setValue(GradientMeshParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) final;
    QIcon getIcon(const GradientMeshParameters& record, const QSize& size) const final;

protected:
    // A loop maximum of 0 offers no LoopTime.
    GradientMeshTemplateBase(const PresetTemplates::Library& library, std::int64_t loopMinimum,
                             std::int64_t loopMaximum);

    struct Defaults
    {
        std::vector<RGBData> colours;
        std::uint32_t loopTime = 0;
        std::uint16_t columns = 0;
        std::uint16_t rows = 0;
        std::uint8_t blend = 0;
        std::uint16_t stopsPerCell = 0;
        std::uint32_t firstSpread = 0;
        std::uint32_t secondSpread = 0;
        std::uint8_t secondFlag = 0;
        std::uint16_t meshValue = 0;
        std::uint16_t seed = 0;
    };
    static void writeDefaults(GradientMeshParameters& record, const Defaults& defaults);
    // `count` colours from the colour list generator.
    static std::vector<RGBData> randomColours(PresetTemplates::PresetRandom& random, int count);
    // n seconds, n uniform low .. high, through the LoopTime setter.
    void randomiseLoopTime(GradientMeshParameters& record, PresetTemplates::PresetRandom& random, int low, int high);

    virtual QVariant ownValue(const GradientMeshParameters& record, const PresetTemplates::PropertyKey& key) const = 0;
    virtual void setOwnValue(GradientMeshParameters& record, const PresetTemplates::PropertyKey& key,
                             const QVariant& value) = 0;

private:
    std::int64_t m_loopMinimum;
    std::int64_t m_loopMaximum;
};
