/*
 * Declares a preset that adds no fields of its own: the settings stay in the WaveParameters record
 * given to each call, so one instance can serve many records.
 */
#pragma once

// "Oscillate": all fixtures swing together between two colours in one of
// four waveforms (element type "Wave").

#include "model/programming/wave_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class OscillatePresetTemplate final : public PresetTemplates::PresetTemplate<7, WaveParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    // Static, so that name, categories and id can be had without a Library or an instance; getUuid
    // returns the same id.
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
};
