#pragma once

// "Flicker": a warm flame palette flickering in one of three styles
// (element type "Flicker").

#include "model/programming/flicker_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class FlickerPresetTemplate final : public PresetTemplates::PresetTemplate<9, FlickerParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(FlickerParameters& record) override;
    QVariant getValue(const FlickerParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(FlickerParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(FlickerParameters& record) override;
    QIcon getIcon(const FlickerParameters& record, const QSize& size) const override;
};
