#pragma once

// What the three ripple presets (element type "Ripple") share: the
// background colour and two gradient stops as their colour steps, and the
// defaults row each writes. A preset adds its own kinds through
// ownValue and setOwnValue.

#include "model/programming/ripple_parameters.h"
#include "programming/presets/preset_template.h"

#include <cstdint>
#include <optional>
#include <utility>

class RippleTemplateBase : public PresetTemplates::PresetTemplate<217, RippleParameters>
{
public:
    QVariant getValue(const RippleParameters& record, const PresetTemplates::PropertyKey& key) const final;
    void setValue(RippleParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) final;
    QIcon getIcon(const RippleParameters& record, const QSize& size) const final;

protected:
    // Colour step 0 is the background (and, with backgroundStop, the stop at
    // 0 too); steps 1 and 2 the stops at these positions; no second stop
    // leaves two steps.
    struct ColourSteps
    {
        std::uint16_t first = 0;
        std::optional<std::uint16_t> second;
        bool backgroundStop = false;
    };
    struct Defaults
    {
        std::uint32_t loopTime = 0;
        RGBData background;
        std::pair<std::uint16_t, RGBData> stops[2];
        std::int32_t lifetime = 0;
        float speed = 0;
        std::uint16_t width = 0;
        std::uint16_t count = 0;
        std::uint16_t seed = 0;
        std::uint16_t fade = 0;
        std::uint16_t type = 0;
        std::uint16_t infinite = 0;
    };

    RippleTemplateBase(const PresetTemplates::Library& library, const ColourSteps& steps);

    static void writeDefaults(RippleParameters& record, const Defaults& defaults);
    virtual QVariant ownValue(const RippleParameters& record, const PresetTemplates::PropertyKey& key) const = 0;
    virtual void setOwnValue(RippleParameters& record, const PresetTemplates::PropertyKey& key,
                             const QVariant& value) = 0;

private:
    std::optional<std::uint16_t> stopOf(std::uint16_t step) const;

    ColourSteps m_steps;
};
