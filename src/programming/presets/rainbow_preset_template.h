#pragma once

// "Rainbow": every fixture runs through the hues together (element type
// "Rainbow").

#include "model/programming/rainbow_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class RainbowPresetTemplate final : public PresetTemplates::PresetTemplate<3, RainbowParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(RainbowParameters& record) override;
    QVariant getValue(const RainbowParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(RainbowParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(RainbowParameters& record) override;
    QIcon getIcon(const RainbowParameters& record, const QSize& size) const override;

    // The defaults both rainbow presets write; they differ in the offset mode.
    static void writeRainbowDefaults(RainbowParameters& record, std::uint32_t offsetMode);
};
