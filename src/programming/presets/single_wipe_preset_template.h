#pragma once

// "Single Wipe": a single two-colour wipe at an angle (element type
// "2D Burst").

#include "model/programming/burst_2d_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleWipePresetTemplate final : public PresetTemplates::PresetTemplate<218, Burst2DParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(Burst2DParameters& record) override;
    QVariant getValue(const Burst2DParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(Burst2DParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(Burst2DParameters& record) override;
    QIcon getIcon(const Burst2DParameters& record, const QSize& size) const override;

    // The defaults both single halo and wipe write, over the given loop time and contour.
    static void writeSingleDefaults(Burst2DParameters& record, std::uint32_t loopTime, const ContourParameters& contour);
};
