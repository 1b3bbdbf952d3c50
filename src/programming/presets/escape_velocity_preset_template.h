#pragma once

// "Escape Velocity": a field of stars rushing past (element type
// "Starfield"). Speed is the cycle time: the faster, the shorter.

#include "model/programming/starfield_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class EscapeVelocityPresetTemplate final : public PresetTemplates::PresetTemplate<203, StarfieldParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(StarfieldParameters& record) override;
    QVariant getValue(const StarfieldParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(StarfieldParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(StarfieldParameters& record) override;
    QIcon getIcon(const StarfieldParameters& record, const QSize& size) const override;
};
