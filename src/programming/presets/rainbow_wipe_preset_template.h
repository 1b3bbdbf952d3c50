#pragma once

// "Rainbow Wipe": a rainbow wiping across at an angle (element type
// "2D Rainbow").

#include "model/programming/rainbow_2d_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class RainbowWipePresetTemplate final : public PresetTemplates::PresetTemplate<201, Rainbow2DParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(Rainbow2DParameters& record) override;
    QVariant getValue(const Rainbow2DParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(Rainbow2DParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(Rainbow2DParameters& record) override;
    QIcon getIcon(const Rainbow2DParameters& record, const QSize& size) const override;

    // The defaults both rainbow halo and wipe write, over the given contour.
    static void writeRainbow2DDefaults(Rainbow2DParameters& record, const ContourParameters& contour);
    // The keys both answer alike: Direction and LoopTime; nothing for the others.
    static QVariant rainbow2DValue(const Rainbow2DParameters& record, const PresetTemplates::PropertyKey& key);
    static void setRainbow2DValue(Rainbow2DParameters& record, const PresetTemplates::PropertyKey& key,
                                  const QVariant& value);
};
