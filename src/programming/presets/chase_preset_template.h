#pragma once

// "Chase": two colours chasing across the fixtures as a wave (element type
// "Wave"), with its pulse width as the density.

#include "model/programming/wave_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ChasePresetTemplate final : public PresetTemplates::PresetTemplate<7, WaveParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(WaveParameters& record) override;
    QVariant getValue(const WaveParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(WaveParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(WaveParameters& record) override;
    QIcon getIcon(const WaveParameters& record, const QSize& size) const override;

    // The defaults Oscillate starts from.
    static void writeChaseDefaults(WaveParameters& record);
};
