#pragma once

// "Raindrops": gradient ripples falling on water (element type "Ripple").
// Density is the loop time: the denser, the shorter.

#include "programming/presets/ripple_template_base.h"

#include <QStringList>

class RaindropsPresetTemplate final : public RippleTemplateBase
{
public:
    explicit RaindropsPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(RippleParameters& record) override;
    void randomise(RippleParameters& record) override;

protected:
    QVariant ownValue(const RippleParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setOwnValue(RippleParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
};
